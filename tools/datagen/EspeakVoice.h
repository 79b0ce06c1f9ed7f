#pragma once

#include <string>
#include <vector>

namespace sonorith {

// espeak-ng's en-us voice through its library. The library keeps one global
// state per process: make one object per process (the generator forks its
// synthesis workers before any of them makes theirs).
class EspeakVoice {
public:
    // dataPath: the folder that holds "espeak-ng-data", empty for the installed one.
    // Throws std::runtime_error naming the Debian package when the data or the
    // voice is missing.
    explicit EspeakVoice(const std::string& dataPath = {});
    ~EspeakVoice();
    EspeakVoice(const EspeakVoice&) = delete;
    EspeakVoice& operator=(const EspeakVoice&) = delete;

    int sampleRate() const { return m_rate; }
    // IPA of one word (UTF-8), stress marks included.
    std::string Ipa(const std::string& word);
    // espeak-ng's own phoneme mnemonics of one word: they tell apart vowels
    // its American IPA writes alike (the "A:" of father, the "0" of hot).
    std::string Mnemonics(const std::string& word);
    // 16-bit mono samples at sampleRate(); text in "[[ ]]" is read as espeak's
    // phoneme mnemonics. Leading and trailing silence is trimmed to a short pause.
    std::vector<short> Speak(const std::string& text);

private:
    int m_rate = 0;
};

} // namespace sonorith
