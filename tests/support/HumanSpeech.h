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
// aloud. Left out: the "had" that opens one of the novel's sentences, 24 dB
// below the reader's other words and breathed rather than voiced -- no
// pitch with harmonics is there to be heard.
inline const std::vector<HumanWord>& HumanWords()
{
    static const std::vector<HumanWord> words = {
        { "cards/001.wav", "ten", 0, 340 },
        { "cards/001.wav", "clubs", 450, 960 },
        { "cards/002.wav", "four", 0, 630 },
        { "cards/002.wav", "queen", 770, 1040 },
        { "cards/002.wav", "clubs", 1190, 1720 },
        { "cards/003.wav", "seven", 70, 570 },
        { "cards/003.wav", "clubs", 700, 1270 },
        { "cards/004.wav", "five", 0, 690 },
        { "cards/004.wav", "five", 800, 1210 },
        { "cards/005.wav", "eight", 100, 330 },
        { "cards/005.wav", "spades", 440, 1050 },
        { "cards/005.wav", "four", 1160, 1450 },
        { "cards/005.wav", "clubs", 1550, 2130 },
        { "cards/005.wav", "seven", 2130, 2540 },
        { "cards/005.wav", "hearts", 2650, 3170 },
        { "something.raw", "somewhere", 290, 840 },
        { "something.raw", "something", 1190, 1780 },
        { "goforward.raw", "forward", 260, 790 },
        { "goforward.raw", "ten", 790, 1150 },
        { "goforward.raw", "meters", 1150, 1740 },
        { "tidigits/dhd.2934z.raw", "nine", 280, 520 },
        { "tidigits/dhd.2934z.raw", "three", 520, 750 },
        { "tidigits/dhd.2934z.raw", "four", 750, 1000 },
        { "tidigits/dhd.2934z.raw", "zero", 1000, 1490 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0870.wav", "mister", 370, 630 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0870.wav", "john", 630, 980 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0870.wav", "dashwood", 980, 1580 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0870.wav", "had", 1580, 1840 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0870.wav", "then", 1840, 2210 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0870.wav", "leisure", 2250, 2710 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0870.wav", "consider", 2890, 3440 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0870.wav", "how", 3440, 3950 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0870.wav", "much", 4000, 4330 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0870.wav", "might", 4520, 4790 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0870.wav", "prudently", 4940, 5460 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0870.wav", "power", 5750, 6040 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0870.wav", "for", 6350, 6610 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0880.wav", "was", 210, 430 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0880.wav", "not", 430, 850 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0880.wav", "disposed", 1350, 1980 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0880.wav", "young", 1980, 2200 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0880.wav", "man", 2200, 2610 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0890.wav", "unless", 150, 470 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0890.wav", "rather", 740, 1100 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0890.wav", "cold", 1100, 1620 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0890.wav", "hearted", 1620, 2100 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0890.wav", "rather", 2270, 2660 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0890.wav", "selfish", 2660, 3470 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0890.wav", "ill", 4040, 4250 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0890.wav", "disposed", 4250, 4970 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0920.wav", "married", 410, 850 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0920.wav", "more", 900, 1280 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0920.wav", "amiable", 1330, 1880 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0920.wav", "woman", 1880, 2360 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0920.wav", "might", 2580, 2870 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0920.wav", "made", 3230, 3560 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0920.wav", "still", 3560, 3940 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0920.wav", "respectable", 4120, 4870 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0920.wav", "was", 5080, 5700 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0930.wav", "might", 380, 640 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0930.wav", "even", 640, 920 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0930.wav", "been", 1070, 1330 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0930.wav", "made", 1330, 1700 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0930.wav", "amiable", 1700, 2270 },
        { "librivox/sense_and_sensibility_01_austen_64kb-0930.wav", "himself", 2270, 3020 },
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
