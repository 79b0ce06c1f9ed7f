#pragma once

// Words said by real people: stretches of the recordings in Debian's
// pocketsphinx-testdata (16 kHz mono), where each word begins and ends,
// found once by aligning each recording with its own transcript. The
// recordings are read where they are installed; a test that needs them
// skips with a message where they are absent.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace sonorith::test {

inline const char* HumanSpeechFolder()
{
    return "/usr/share/pocketsphinx/test/data";
}

struct HumanWord {
    const char* file; // under HumanSpeechFolder()
    const char* word;
    int fromMs, toMs;
};

// Every word of three letters or more lasting 200 ms or longer: card
// names, digits and commands said close to a microphone, and a novel read
// aloud. The edges come from aligning each whole recording, its silences
// kept, with its transcript: an alignment that drops the leading silence
// numbers its frames from the first kept one, and every word after a
// pause lands up to 380 ms early (the "ten" of "go forward ten meters"
// then holds "-ward").
inline const std::vector<HumanWord>& HumanWords()
{
    static const std::vector<HumanWord> words = {
        { "cards/001.wav", "ten", 0, 340 },
        { "cards/001.wav", "clubs", 450, 950 },
        { "cards/002.wav", "four", 0, 650 },
        { "cards/002.wav", "queen", 770, 1040 },
        { "cards/002.wav", "clubs", 1190, 1730 },
        { "cards/003.wav", "seven", 60, 560 },
        { "cards/003.wav", "clubs", 690, 1270 },
        { "cards/004.wav", "five", 0, 730 },
        { "cards/004.wav", "five", 800, 1230 },
        { "cards/005.wav", "eight", 190, 420 },
        { "cards/005.wav", "spades", 530, 1130 },
        { "cards/005.wav", "four", 1130, 1540 },
        { "cards/005.wav", "clubs", 1650, 2160 },
        { "cards/005.wav", "seven", 2220, 2630 },
        { "cards/005.wav", "hearts", 2740, 3260 },
        { "something.raw", "somewhere", 620, 1290 },
        { "something.raw", "something", 1500, 2120 },
        { "goforward.raw", "forward", 640, 1170 },
        { "goforward.raw", "ten", 1170, 1530 },
        { "goforward.raw", "meters", 1530, 2130 },
        { "tidigits/dhd.2934z.raw", "nine", 410, 650 },
        { "tidigits/dhd.2934z.raw", "three", 650, 880 },
        { "tidigits/dhd.2934z.raw", "four", 880, 1130 },
        { "tidigits/dhd.2934z.raw", "zero", 1130, 1630 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0870.wav", "mister", 370, 630 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0870.wav", "john", 630, 980 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0870.wav", "dashwood", 980, 1580 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0870.wav", "had", 1580, 1840 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0870.wav", "then", 1840, 2210 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0870.wav", "leisure", 2250, 2710 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0870.wav", "consider", 2890, 3470 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0870.wav", "how", 3470, 3900 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0870.wav", "much", 3900, 4330 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0870.wav", "might", 4520, 4770 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0870.wav", "prudently", 4940, 5460 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0870.wav", "power", 5750, 6040 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0870.wav", "for", 6350, 6610 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0880.wav", "was", 340, 560 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0880.wav", "not", 560, 1060 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0880.wav", "disposed", 1480, 2110 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0880.wav", "young", 2110, 2330 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0880.wav", "man", 2330, 2790 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0890.wav", "unless", 270, 590 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0890.wav", "rather", 860, 1220 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0890.wav", "cold", 1220, 1740 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0890.wav", "hearted", 1740, 2230 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0890.wav", "rather", 2380, 2780 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0890.wav", "selfish", 2780, 3610 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0890.wav", "ill", 4160, 4370 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0890.wav", "disposed", 4370, 5100 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0920.wav", "had", 220, 440 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0920.wav", "married", 540, 980 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0920.wav", "more", 1030, 1410 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0920.wav", "amiable", 1460, 2010 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0920.wav", "woman", 2010, 2490 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0920.wav", "might", 2720, 2990 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0920.wav", "have", 2990, 3190 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0920.wav", "made", 3360, 3690 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0920.wav", "still", 3690, 4080 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0920.wav", "respectable", 4250, 5000 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0920.wav", "was", 5210, 5830 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0930.wav", "might", 380, 640 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0930.wav", "even", 640, 920 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0930.wav", "been", 1070, 1330 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0930.wav", "made", 1330, 1680 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0930.wav", "amiable", 1680, 2270 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0930.wav", "himself", 2270, 3010 },
    };
    return words;
}

// The whole of a recording (a .wav of 16-bit samples, or raw samples);
// empty where it cannot be read.
inline std::vector<std::int16_t> HumanRecording(const std::string& file)
{
    QFile f(QString::fromStdString(std::string(HumanSpeechFolder()) + "/" + file));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = f.readAll();
    if (bytes.startsWith("RIFF")) {
        const int data = bytes.indexOf("data", 12);
        if (data < 0)
            return {};
        bytes = bytes.mid(data + 8);
    }
    std::vector<std::int16_t> samples(std::size_t(bytes.size()) / 2);
    std::memcpy(samples.data(), bytes.constData(), samples.size() * 2);
    return samples;
}

// One word of HumanWords(), cut from its recording; empty where absent.
inline std::vector<std::int16_t> HumanWordSound(const HumanWord& w)
{
    const std::vector<std::int16_t> all = HumanRecording(w.file);
    const std::size_t from = std::size_t(w.fromMs) * 16, to = std::min(all.size(), std::size_t(w.toMs) * 16);
    if (from >= to)
        return {};
    return std::vector<std::int16_t>(all.begin() + long(from), all.begin() + long(to));
}

} // namespace sonorith::test
