#pragma once

// The spoken-word fixtures the build makes with espeak-ng (16 kHz mono 16-bit
// raw, a pause on either side), for the targets that define
// SONORITH_SPEECH_FIXTURES.

#include "core/platform/SpeechRecognizer.h"

#include <QFile>
#include <QString>
#include <QtCore/qtestsupport_core.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

namespace sonorith::test {

inline std::vector<std::int16_t> SpeechFixture(const char* name)
{
    QFile file(QString::fromUtf8(SONORITH_SPEECH_FIXTURES) + '/' + name + ".raw");
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    const QByteArray bytes = file.readAll();
    std::vector<std::int16_t> samples(std::size_t(bytes.size()) / 2);
    std::memcpy(samples.data(), bytes.constData(), samples.size() * 2);
    return samples;
}

// Waits for the recognizer's model: a second or two on a quiet machine, most
// of a minute on one short of memory and busy with its disk. Sound captured
// meanwhile waits for it: a test that listens through a capture device waits
// for this first, then gives the decoding its own time.
inline bool ModelLoaded(const SpeechRecognizer& sr)
{
    return QTest::qWaitFor([&sr] { return sr.IsLoaded(); }, 300000);
}

} // namespace sonorith::test
