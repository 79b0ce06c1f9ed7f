/*
 * Drives espeak-ng's en-us voice through its library in synchronous mode. The constructor checks
 * the data folder, initializes the library, picks the voice and registers a callback that appends
 * each block of samples to the vector Speak passes as user data. Speak synthesizes, waits, then
 * trims the quiet ends; Ipa and Mnemonics convert text to phonemes. The destructor ends the
 * library's process-wide state.
 */
#include "EspeakVoice.h"

#include <cstdlib>
#include <filesystem>
#include <espeak-ng/speak_lib.h>
#include <stdexcept>

namespace sonorith {

namespace {

int CollectSamples(short* wav, int count, espeak_EVENT* events)
{
    // user_data is the vector Speak hands to espeak_Synth; a null or empty block adds nothing.
    if (wav && count > 0 && events)
        static_cast<std::vector<short>*>(events->user_data)->insert(
            static_cast<std::vector<short>*>(events->user_data)->end(), wav, wav + count);
    return 0; // go on
}

void Trim(std::vector<short>& samples, int rate)
{
    // With rate 22050, keep is 1102 samples: 5000 quiet leading samples become 1102 kept.
    const int threshold = 300, keep = rate / 20; // 50 ms of quiet on each side
    std::size_t first = 0, last = samples.size();
    while (first < samples.size() && std::abs(samples[first]) < threshold)
        ++first;
    while (last > first && std::abs(samples[last - 1]) < threshold)
        --last;
    // A recording quiet throughout is left as it was.
    if (first >= last)
        return;
    first = first > std::size_t(keep) ? first - keep : 0;
    last = std::min(samples.size(), last + keep);
    samples = std::vector<short>(samples.begin() + long(first), samples.begin() + long(last));
}

} // namespace

EspeakVoice::EspeakVoice(const std::string& dataPath)
{
    // espeak-ng quietly falls back to its installed data when the folder that
    // should hold "espeak-ng-data" lacks it; a folder named on purpose must hold it.
    if (!dataPath.empty() && !std::filesystem::is_regular_file(std::filesystem::path(dataPath) / "espeak-ng-data" / "phontab"))
        throw std::runtime_error("espeak-ng's data folder " + dataPath
            + " is missing; install the Debian package espeak-ng-data");
    // The return is the output sample rate in Hz; a value of zero or less means initialization
    // failed.
    m_rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, dataPath.empty() ? nullptr : dataPath.c_str(),
        espeakINITIALIZE_DONT_EXIT);
    if (m_rate <= 0)
        throw std::runtime_error("espeak-ng's data cannot be loaded; install the Debian packages espeak-ng-data "
                                 "and libespeak-ng1 (apt-get install espeak-ng)");
    // espeak_TextToPhonemes crashes when no voice is set, so a missing voice
    // must stop here.
    if (espeak_SetVoiceByName("en-us") != EE_OK)
        throw std::runtime_error("espeak-ng has no en-us voice; install the Debian package espeak-ng-data");
    espeak_SetSynthCallback(CollectSamples);
    // Speaking rate in words per minute.
    espeak_SetParameter(espeakRATE, 140, 0);
}

EspeakVoice::~EspeakVoice()
{
    espeak_Terminate();
}

std::string EspeakVoice::Ipa(const std::string& word)
{
    const void* text = word.c_str();
    // Only the first clause is converted, since the advanced text pointer is not used again.
    const char* ipa = espeak_TextToPhonemes(&text, espeakCHARS_UTF8, espeakPHONEMES_IPA);
    return ipa ? ipa : "";
}

std::string EspeakVoice::Mnemonics(const std::string& word)
{
    const void* text = word.c_str();
    const char* mnemonics = espeak_TextToPhonemes(&text, espeakCHARS_UTF8, 0);
    return mnemonics ? mnemonics : "";
}

std::vector<short> EspeakVoice::Speak(const std::string& text)
{
    std::vector<short> samples;
    // The length counts the terminator; espeakPHONEMES lets "[[ ]]" be read as mnemonics.
    espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8 | espeakPHONEMES, nullptr,
        &samples);
    // Waits for synthesis to finish so every sample is collected before trimming.
    espeak_Synchronize();
    Trim(samples, m_rate);
    return samples;
}

} // namespace sonorith
