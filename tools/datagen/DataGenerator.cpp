#include "DataGenerator.h"

#include "CmuDictionary.h"
#include "EspeakVoice.h"
#include "Loudness.h"
#include "PhoneticCodes.h"
#include "SiteWriter.h"
#include "SoundCatalogue.h"
#include "TextOutput.h"
#include "WaveFile.h"
#include "WordExclusion.h"
#include "WordForms.h"
#include "WordFrequency.h"
#include "WordMarker.h"

#include "core/catalogue/Catalogue.h"

#include <QCryptographicHash>

#include <algorithm>
#include <chrono>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace sonorith {

namespace {

using Clock = std::chrono::steady_clock;

std::string JoinLines(const std::vector<std::string>& lines, const char* end)
{
    std::string text;
    for (const auto& line : lines)
        text += line + end;
    return text;
}

bool IsPlainWord(const std::string& word)
{
    if (word.size() < 2 || word.find_first_of("aeiouy") == std::string::npos)
        return false;
    return std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// The dictionary's words that `list` holds as they are written, in lower
// case: the words a learner can look up. Names (capitalised in a common word
// list), abbreviations and the dictionary's oddities ("trest", "mr") are left out.
std::vector<std::string> CommonWords(const CmuDictionary& dict, const std::vector<std::string>& list)
{
    const std::set<std::string> common(list.begin(), list.end());
    std::set<std::string> words;
    for (const auto& e : dict.entries())
        if (common.count(e.word))
            words.insert(e.word);
    return { words.begin(), words.end() };
}

// The recognition vocabulary: the most common words of the dictionary
// (contractions and the one-letter words "a" and "i" among them), a
// heteronym once per reading with its suffix, and the one phrase of the
// list, in alphabetical order whatever the case.
std::vector<std::string> RecognitionVocabulary(const CmuDictionary& dict, const WordFrequency& frequency,
    const std::function<bool(const std::string&)>& excluded, const fs::path& heteronymFile, std::size_t size)
{
    std::vector<std::string> entries = { "Polish nationality" };
    std::set<std::string> split;
    for (const auto& line : ReadWordFile(heteronymFile)) {
        const std::string word = line.substr(0, line.find('+'));
        if (!dict.Find(word))
            continue;
        split.insert(word);
        entries.push_back(line);
    }
    auto spoken = [](const std::string& w) {
        if (w == "a" || w == "i")
            return true;
        const auto apostrophes = std::count(w.begin(), w.end(), '\'');
        return w.size() >= 2 && std::isalpha(static_cast<unsigned char>(w.front())) && apostrophes <= 1
            && std::all_of(w.begin(), w.end(), [](char c) { return (c >= 'a' && c <= 'z') || c == '\''; });
    };
    std::vector<std::pair<int, std::string>> ranked;
    for (const auto& e : dict.entries())
        if (spoken(e.word) && !split.count(e.word) && !excluded(e.word) && frequency.Knows(e.word))
            ranked.push_back({ -frequency.Score(e.word), e.word });
    std::sort(ranked.begin(), ranked.end());
    for (std::size_t i = 0; i < ranked.size() && entries.size() < size; ++i)
        entries.push_back(ranked[i].second);
    std::sort(entries.begin(), entries.end(), [](const std::string& a, const std::string& b) {
        const auto lower = [](std::string s) {
            std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
            return s;
        };
        const std::string la = lower(a), lb = lower(b);
        return la != lb ? la < lb : a < b;
    });
    return entries;
}

bool AlignsCleanly(const WordMarker::Word& w)
{
    return !w.chunks.empty()
        && std::all_of(w.chunks.begin(), w.chunks.end(), [](const auto& c) { return c.fromTable; });
}

// The words that get recordings even when they are not among the most
// common (those in the dictionary also join the word lists): the data's own
// (the words checked by hand), then every word the catalogue's tips play,
// each once.
std::vector<std::string> SampleWords(const fs::path& source)
{
    std::vector<std::string> words;
    std::set<std::string> seen;
    for (const auto& list : { ReadWordFile(source / "sample-words.txt"), CatalogueSampleWords() })
        for (const auto& w : list)
            if (seen.insert(w).second)
                words.push_back(w);
    return words;
}

// Model sounds in espeak-ng's phoneme mnemonics: a vowel alone, a consonant
// that cannot be held followed by a short schwa, a letter by its name.
std::string ModelSoundText(const std::string& key)
{
    static const std::map<std::string, std::string> texts = {
        { "long_a_sound", "[['eI]]" }, { "short_a_sound", "[['a]]" }, { "ar_sound", "[['A@]]" },
        { "long_e_sound", "[['i:]]" }, { "short_e_sound", "[['E]]" }, { "er_sound", "[['e@]]" },
        { "long_i_sound", "[['aI]]" }, { "short_i_sound", "[['I]]" }, { "ir_sound", "[['i@3]]" },
        { "long_o_sound", "[['oU]]" }, { "short_o_sound", "[['0]]" }, { "or_sound", "[['O@]]" },
        { "long_u_sound", "[['ju:]]" }, { "short_u_sound", "[['V]]" }, { "ur_sound", "[['3:]]" },
        { "long_oo_sound", "[['u:]]" }, { "short_oo_sound", "[['U]]" }, { "oor_sound", "[['U@]]" },
        { "ow_sound", "[['aU]]" }, { "oy_sound", "[['OI]]" }, { "schwa_sound", "[['@]]" },
        { "consonant_b_sound", "[[b@]]" }, { "consonant_d_sound", "[[d@]]" }, { "consonant_f_sound", "[[f:]]" },
        { "consonant_g_sound", "[[g@]]" }, { "consonant_h_sound", "[[h@]]" }, { "consonant_j_sound", "[[dZ@]]" },
        { "consonant_k_sound", "[[k@]]" }, { "consonant_l_sound", "[[l@]]" }, { "consonant_m_sound", "[[m@]]" },
        { "consonant_n_sound", "[[n@]]" }, { "consonant_p_sound", "[[p@]]" }, { "consonant_r_sound", "[[r@]]" },
        { "consonant_s_sound", "[[s:]]" }, { "consonant_t_sound", "[[t@]]" }, { "consonant_v_sound", "[[v:]]" },
        { "consonant_w_sound", "[[w@]]" }, { "consonant_y_sound", "[[j@]]" }, { "consonant_z_sound", "[[z:]]" },
        { "consonant_ch_sound", "[[tS@]]" }, { "consonant_th_sound", "[[T:]]" }, { "consonant_dh_sound", "[[D@]]" },
        { "consonant_ng_sound", "[[@N]]" }, { "consonant_sh_sound", "[[S:]]" }, { "consonant_zh_sound", "[[Z:]]" },
    };
    static const char* const letterNames[26] = { "[['eI]]", "bee", "see", "dee", "[['i:]]", "eff", "gee", "aitch",
        "eye", "jay", "kay", "ell", "em", "en", "oh", "pee", "queue", "are", "ess", "tee", "you", "vee",
        "double you", "ex", "why", "zee" };
    if (key.rfind("alpha_", 0) == 0)
        return letterNames[key[6] - 'a'];
    return texts.at(key);
}

// The marker files that tell the program a folder is a sound source: a short
// tone, so that they are valid WAV files but never a word.
std::vector<short> MarkerTone(int rate)
{
    std::vector<short> samples(std::size_t(rate / 10));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = short(8000 * std::sin(2 * M_PI * 880.0 * double(i) / rate));
    return samples;
}

struct Recording {
    fs::path file;
    std::string text;
};

// espeak-ng keeps one global state per process, so speech is spread over
// forked processes, each writing its share of the files.
void Synthesize(EspeakVoice& voice, const std::vector<Recording>& recordings, int jobs)
{
    std::vector<pid_t> children;
    for (int j = 0; j < jobs; ++j) {
        pid_t pid = fork();
        if (pid < 0)
            throw std::runtime_error("cannot start a synthesis process");
        if (pid == 0) {
            int status = 0;
            for (std::size_t i = std::size_t(j); i < recordings.size(); i += std::size_t(jobs)) {
                std::vector<short> samples = voice.Speak(recordings[i].text);
                Loudness::Normalize(samples, voice.sampleRate());
                // A short sound gets a little silence after it, never less than a tenth of a second.
                if (samples.size() >= 200 && samples.size() < std::size_t(voice.sampleRate() / 10))
                    samples.resize(std::size_t(voice.sampleRate() / 10), 0);
                if (samples.size() < 200 || !WaveFile::Write(recordings[i].file.string(), samples, voice.sampleRate())) {
                    std::fprintf(stderr, "sonorith-datagen: cannot make %s\n", recordings[i].file.c_str());
                    status = 1;
                    break;
                }
            }
            std::fflush(stderr);
            _exit(status);
        }
        children.push_back(pid);
    }
    bool failed = false;
    for (pid_t pid : children) {
        int status = 0;
        if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            failed = true;
    }
    if (failed)
        throw std::runtime_error("espeak-ng could not make every recording");
}

class Builder {
public:
    Builder(const CmuDictionary& dict, const StressLexicon& lexicon, EspeakVoice& voice)
        : m_dict(dict)
        , m_lexicon(lexicon)
        , m_voice(voice)
    {
    }

    // Every index file and the marked line a word adds to it.
    std::vector<std::pair<std::string, std::string>> IndexLines(const WordMarker::Word& w, const WordMarker& marker)
    {
        std::vector<std::pair<std::string, std::string>> lines;
        auto add = [&](const std::string& file, const std::string& line) {
            if (!line.empty())
                lines.push_back({ file, line });
        };
        for (const auto& s : SoundCatalogue::Sounds())
            add(s.indexFile, marker.MarkSound(w, s.key));
        for (const auto& l : SoundCatalogue::RuleLists(RuleFamily::Silent))
            add(l.file, WordMarker::MarkSilent(w, l.letters));
        for (const auto& l : SoundCatalogue::RuleLists(RuleFamily::Double))
            add(l.file, WordMarker::MarkDouble(w, l.letters));
        for (const auto& l : SoundCatalogue::RuleLists(RuleFamily::TwoVowel))
            add(l.file, marker.MarkVowelPair(w, l.letters));
        std::vector<std::string> endings;
        const std::string ending = MarkEnding(w, endings);
        for (const auto& l : SoundCatalogue::RuleLists(RuleFamily::Ending))
            if (std::find(endings.begin(), endings.end(), l.letters) != endings.end())
                add(l.file, ending);
        return lines;
    }

    const WordMarker::Word& Analysed(const std::string& word)
    {
        auto it = m_analysed.find(word);
        if (it == m_analysed.end()) {
            const auto phonemes
                = m_lexicon.StressedAsItsWord(word, m_dict, [this](const std::string& w) { return m_voice.Ipa(w); });
            it = m_analysed.emplace(word, WordMarker::Analyse(word, phonemes)).first;
        }
        return it->second;
    }

private:
    std::string MarkEnding(const WordMarker::Word& w, std::vector<std::string>& lists)
    {
        const std::string& s = w.word;
        std::vector<std::string> stems;
        auto cut = [&](std::size_t n) { return s.size() > n + 1 ? s.substr(0, s.size() - n) : std::string(); };
        if (s.size() > 4 && s.compare(s.size() - 2, 2, "ed") == 0) {
            stems = { cut(2), cut(1) };
            if (s.size() > 5 && s[s.size() - 3] == s[s.size() - 4])
                stems.push_back(cut(3)); // stopped: stop
            if (s.compare(s.size() - 3, 3, "ied") == 0)
                stems.push_back(cut(3) + "y");
        } else if (s.size() > 3 && s.back() == 's' && s[s.size() - 2] != 's') {
            stems = { cut(1), cut(2) };
            if (s.compare(s.size() - 3, 3, "ies") == 0)
                stems.push_back(cut(3) + "y");
        }
        for (const auto& stem : stems) {
            if (stem.size() < 2 || !m_dict.Find(stem))
                continue;
            const std::string marked = WordMarker::MarkEnding(w, &Analysed(stem), lists);
            if (!marked.empty())
                return marked;
        }
        lists.clear();
        return {};
    }

    const CmuDictionary& m_dict;
    const StressLexicon& m_lexicon;
    EspeakVoice& m_voice;
    std::map<std::string, WordMarker::Word> m_analysed;
};

std::string Seconds(Clock::time_point since)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", std::chrono::duration<double>(Clock::now() - since).count());
    return text;
}

std::uintmax_t FolderSize(const fs::path& folder)
{
    std::uintmax_t size = 0;
    std::set<std::pair<dev_t, ino_t>> seen; // hard links count once
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        if (!e.is_regular_file())
            continue;
        struct stat st {};
        if (stat(e.path().c_str(), &st) == 0 && seen.insert({ st.st_dev, st.st_ino }).second)
            size += std::uintmax_t(st.st_blocks) * 512;
    }
    return size;
}

// The set's content in one digest: every file's name, size and bytes, in
// name order, so the stamp changes whenever any file does (changed, dropped,
// added or renamed), whatever the counts. A file linked in twice (the site's
// copies of the recordings) is read once.
std::string ContentDigest(const fs::path& folder)
{
    std::vector<std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file())
            files.push_back(e.path().lexically_relative(folder).native());
    std::sort(files.begin(), files.end());
    std::map<std::pair<dev_t, ino_t>, QByteArray> digests;
    QCryptographicHash set(QCryptographicHash::Sha256);
    for (const std::string& relative : files) {
        const fs::path path = folder / relative;
        struct stat st {};
        if (stat(path.c_str(), &st) != 0)
            throw std::runtime_error("cannot read " + path.string());
        QByteArray& digest = digests[{ st.st_dev, st.st_ino }];
        if (digest.isEmpty()) {
            std::ifstream in(path, std::ios::binary);
            QCryptographicHash file(QCryptographicHash::Sha256);
            char buffer[65536];
            while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
                file.addData(QByteArrayView(buffer, in.gcount()));
            if (in.bad())
                throw std::runtime_error("cannot read " + path.string());
            digest = file.result();
        }
        const std::string entry = relative + '\0' + std::to_string(st.st_size) + '\0';
        set.addData(QByteArrayView(entry.data(), qsizetype(entry.size())));
        set.addData(digest);
    }
    return set.result().toHex().toStdString();
}

} // namespace

void DataGenerator::Run(const DataGeneratorOptions& o)
{
    const auto start = Clock::now();
    // Every input is checked before anything is written.
    CmuDictionary dict(o.dictionary.empty() ? CmuDictionary::DefaultPath() : o.dictionary);
    const StressLexicon lexicon(o.stressLexicon.empty() ? StressLexicon::DefaultPath() : o.stressLexicon);
    WordFrequency frequency(o.languageModel.empty() ? CmuDictionary::DefaultLanguageModelPath() : o.languageModel);
    EspeakVoice voice(o.espeakData);
    const fs::path source(o.sourceFolder);
    const std::vector<std::string> samples = SampleWords(source);
    const std::vector<std::string> excludedList = ReadWordFile(source / "excluded-words.txt");
    const std::vector<std::string> commonList
        = ReadWordFile(o.wordList.empty() ? "/usr/share/dict/american-english" : o.wordList);
    const std::set<std::string> excluded(excludedList.begin(), excludedList.end());
    const WordExclusion exclusion(dict, ReadWordFile(source / "foreign-words.txt"));
    auto listable = [&](const std::string& word) {
        return IsPlainWord(word) && exclusion.Classify(word) == ExclusionClass::None;
    };
    if (!fs::is_directory(source / "site") || !fs::is_directory(source / "skins"))
        throw std::runtime_error("the data folder " + source.string() + " lacks its site or skins");

    const fs::path out(o.programFolder);
    fs::create_directories(out);
    const fs::path tmp = out / ".sonorith-data.new";
    fs::remove_all(tmp);
    fs::create_directories(tmp);
    try {
        // Word lists: the most common plain words that the aligner spells out
        // with known spellings, ranked by the language model.
        Builder builder(dict, lexicon, voice);
        std::vector<std::pair<int, std::string>> ranked;
        for (const auto& e : dict.entries())
            if (listable(e.word) && !excluded.count(e.word) && frequency.Knows(e.word))
                ranked.push_back({ -frequency.Score(e.word), e.word });
        std::sort(ranked.begin(), ranked.end());
        const std::size_t beginnerSize = o.small ? 20 : 500, intermediateSize = o.small ? 40 : 1000,
                          advancedSize = o.small ? 80 : 4000;
        std::vector<std::string> listed; // in rank order
        std::size_t next = 0;
        for (; next < ranked.size() && listed.size() < advancedSize; ++next)
            if (AlignsCleanly(builder.Analysed(ranked[next].second)))
                listed.push_back(ranked[next].second);
        std::set<std::string> inList(listed.begin(), listed.end());
        for (const auto& s : samples)
            if (listable(s) && dict.Find(s) && inList.insert(s).second)
                listed.push_back(s);
        // Every index file gets words: rare patterns (a double "v", the pair
        // "uo") are looked for further down the ranking.
        const std::size_t minimum = o.small ? 1 : 5;
        WordMarker counting;
        std::map<std::string, std::size_t> perFile;
        for (const auto& w : listed)
            for (const auto& [file, line] : builder.IndexLines(builder.Analysed(w), counting))
                ++perFile[file];
        auto short_of = [&] {
            for (const auto& f : SoundCatalogue::AllIndexFiles())
                if (perFile[f] < minimum)
                    return true;
            return false;
        };
        for (std::size_t scanned = 0; short_of() && next < ranked.size() && scanned < 60000; ++next, ++scanned) {
            const auto& w = builder.Analysed(ranked[next].second);
            if (!AlignsCleanly(w) || inList.count(w.word))
                continue;
            bool helps = false;
            auto lines = builder.IndexLines(w, counting);
            for (const auto& [file, line] : lines)
                helps = helps || perFile[file] < minimum;
            if (!helps)
                continue;
            for (const auto& [file, line] : lines)
                ++perFile[file];
            listed.push_back(w.word);
            inList.insert(w.word);
        }
        for (const auto& f : SoundCatalogue::AllIndexFiles())
            if (perFile[f] == 0)
                throw std::runtime_error("no word of the dictionary fits " + f);

        WordMarker marker;
        for (const auto& w : listed)
            marker.Learn(builder.Analysed(w));
        std::map<std::string, std::vector<std::string>> index;
        std::vector<std::string> alphabetical = listed;
        std::sort(alphabetical.begin(), alphabetical.end());
        for (const auto& w : alphabetical)
            for (const auto& [file, line] : builder.IndexLines(builder.Analysed(w), marker))
                index[file].push_back(line);

        // Exercises. The learner's word lists (Beginner, Intermediate) are
        // read by the start-up code as plain words, one a line, and every
        // byte but a line feed or a tab counts (a carriage return would join
        // the word): so plain words and LF line ends. The "Advanced.lst" of
        // each exercise, which names no restriction, carries the markup.
        const std::vector<std::string> beginner(listed.begin(), listed.begin() + long(std::min(beginnerSize, listed.size())));
        const std::vector<std::string> intermediate(
            listed.begin(), listed.begin() + long(std::min(intermediateSize, listed.size())));
        std::vector<std::string> advancedLines;
        for (const auto& w : alphabetical)
            advancedLines.push_back(marker.MarkGeneral(builder.Analysed(w)));
        auto sortedCopy = [](std::vector<std::string> v) {
            std::sort(v.begin(), v.end());
            return v;
        };
        const fs::path firstExercise = tmp / SoundCatalogue::Exercises().front();
        WriteTextFile(firstExercise / "version", "1.0\n");
        WriteTextFile(firstExercise / "Beginner.lst", JoinLines(sortedCopy(beginner), "\n"));
        WriteTextFile(firstExercise / "Intermediate.lst", JoinLines(sortedCopy(intermediate), "\n"));
        WriteTextFile(firstExercise / "Advanced.lst", JoinLines(advancedLines, "\n"));
        for (const auto& file : SoundCatalogue::AllIndexFiles())
            WriteTextFile(firstExercise / file, JoinLines(index[file], "\n"));
        for (std::size_t e = 1; e < SoundCatalogue::Exercises().size(); ++e)
            fs::copy(firstExercise, tmp / SoundCatalogue::Exercises()[e], fs::copy_options::recursive);

        // Recordings: the model sounds, and every listed and sample word, in
        // the two sound sources (the Intermediate words in the first).
        std::vector<Recording> recordings;
        for (const auto& key : SoundCatalogue::ModelSoundKeys())
            recordings.push_back({ tmp / "Sounds" / (key + ".wav"), ModelSoundText(key) });
        std::set<std::string> basic(intermediate.begin(), intermediate.end());
        std::set<std::string> recorded;
        std::vector<fs::path> wordFiles;
        // The sounds the word lists teach: the lexicon's segments and stress
        // where it has the word, else the pronouncing dictionary's with
        // espeak-ng's stress; espeak-ng's own segments only for a word
        // neither gives.
        int unknown = 0, unreadable = 0;
        const auto speech = [&](const std::string& w) { return voice.Ipa(w); };
        const auto transcribe = [&](const std::string& word) {
            const std::string spoken = voice.Ipa(word);
            auto phonemes = lexicon.StressedAsItsWord(word, dict, speech);
            std::string said = word;
            // A possessive says its word as the word is said alone, with the
            // ending: neither source's stress of the possessive itself
            // ("amoco's", "ameritech's").
            if (const std::string base = word.size() > 2 && word.compare(word.size() - 2, 2, "'s") == 0
                        ? word.substr(0, word.size() - 2)
                        : std::string();
                !base.empty() && dict.Find(base) && !WordForms::Reviewed(word)) {
                const auto own = lexicon.StressedAsItsWord(base, dict, speech);
                if (!own.empty()) {
                    phonemes = StressLexicon::Possessive(own);
                    said = base;
                }
            }
            PhoneticCodes::Coded codes;
            if (!phonemes.empty())
                codes = PhoneticCodes::FromPhonemes(phonemes,
                    PhoneticCodes::OpenAFlags(voice.Mnemonics(said)), dict.PartBreaks(said, phonemes));
            if (codes.ipa.empty()) {
                const auto fromSpeech = PhoneticCodes::FromIpa(PhoneticCodes::MarkOpenA(spoken, voice.Mnemonics(word)));
                unknown += fromSpeech.unknown;
                codes = { fromSpeech.ipa, fromSpeech.apa, 0 };
            }
            unreadable += codes.unreadable;
            return codes;
        };
        auto addWord = [&](const std::string& name) {
            if (!recorded.insert(name).second)
                return;
            const fs::path folder = tmp / (basic.count(name) ? "BasicWords" : "AdvancedWords");
            // A word is said from its transcription, so the recording says
            // the vowels and the stress the learner sees. A reading of a
            // heteronym ("live+v") is said from the lexicon's form for the
            // part of speech its suffix names: espeak-ng, reading the
            // spelling, would say whichever reading it knows ("live" laɪv).
            const auto plus = name.find('+');
            std::string text = name.substr(0, plus);
            if (plus != std::string::npos) {
                const auto reading = lexicon.Reading(text, name.substr(plus + 1));
                if (reading.empty())
                    throw std::runtime_error("the lexicon tells no reading \"" + name.substr(plus + 1) + "\" of \""
                        + text + "\", which " + name + ".wav is to say");
                const auto codes = PhoneticCodes::FromPhonemes(
                    reading, PhoneticCodes::OpenAFlags(voice.Mnemonics(text)), dict.PartBreaks(text, reading));
                text = PhoneticCodes::SpeechText(codes.ipa, codes.apa);
            } else if (dict.Find(name)) {
                const auto codes = transcribe(name);
                if (const std::string said = PhoneticCodes::SpeechText(codes.ipa, codes.apa); !said.empty())
                    text = said;
            }
            recordings.push_back({ folder / (name + ".wav"), text });
            wordFiles.push_back(folder / (name + ".wav"));
        };
        for (const auto& w : listed)
            addWord(w);
        for (const auto& s : samples)
            addWord(s);
        for (const char* folder : { "Sounds/Samples", "BasicWords", "AdvancedWords", "site/WordAudio" })
            fs::create_directories(tmp / folder);
        const auto tone = MarkerTone(voice.sampleRate());
        if (!WaveFile::Write((tmp / "BasicWords" / "DetectX1.wav").string(), tone, voice.sampleRate())
            || !WaveFile::Write((tmp / "AdvancedWords" / "DetectX2.wav").string(), tone, voice.sampleRate()))
            throw std::runtime_error("cannot write the sound sources' marker files");

        const int jobs = o.jobs > 0 ? o.jobs : int(std::max(1u, std::thread::hardware_concurrency()));
        const auto synthStart = Clock::now();
        // The symbol data files are made here while the workers speak.
        pid_t speaker = fork();
        if (speaker < 0)
            throw std::runtime_error("cannot start the synthesis processes");
        if (speaker == 0) {
            try {
                Synthesize(voice, recordings, jobs);
                _exit(0);
            } catch (const std::exception& e) {
                std::fprintf(stderr, "sonorith-datagen: %s\n", e.what());
                _exit(1);
            }
        }
        std::string ipa, apa;
        unknown = unreadable = 0;
        std::size_t transcribed = 0;
        std::set<std::string> wanted(inList);
        for (const auto& e : dict.entries()) {
            if (o.small && !wanted.count(e.word))
                continue;
            const auto codes = transcribe(e.word);
            if (codes.ipa.empty() || e.word.size() + codes.ipa.size() + 1 > 249
                || e.word.size() + codes.apa.size() + 1 > 249)
                continue;
            ipa += e.word + "~" + codes.ipa + "\n";
            apa += e.word + "~" + codes.apa + "\n";
            ++transcribed;
        }
        WriteTextFile(tmp / "IPA.data", ipa);
        const auto notListable = [&](const std::string& w) {
            return excluded.count(w) || exclusion.Classify(w) != ExclusionClass::None;
        };
        const std::vector<std::string> vocabulary = RecognitionVocabulary(
            dict, frequency, notListable, source / "heteronyms.txt", o.small ? 60 : 4115);
        WriteTextFile(tmp / "sr_words.txt", JoinLines(vocabulary, "\n"));
        WriteTextFile(tmp / "APA.data", apa);
        // The words the program itself teaches count too ("april", "america"
        // are capitalised in the word list).
        std::vector<std::string> known = commonList;
        known.insert(known.end(), listed.begin(), listed.end());
        known.insert(known.end(), vocabulary.begin(), vocabulary.end());
        WriteTextFile(tmp / "common_words.txt", JoinLines(CommonWords(dict, known), "\n"));
        const std::string ipaTime = Seconds(synthStart);
        int status = 0;
        if (waitpid(speaker, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            throw std::runtime_error("espeak-ng could not make every recording");
        const std::string synthTime = Seconds(synthStart);

        // The local site serves every word recording under "/WordAudio/";
        // hard links keep the disk cost of that second copy at nothing.
        for (const auto& file : wordFiles) {
            const fs::path copy = tmp / "site" / "WordAudio" / file.filename();
            std::error_code ec;
            fs::create_hard_link(file, copy, ec);
            if (ec)
                fs::copy_file(file, copy, fs::copy_options::overwrite_existing);
        }

        SiteWriter::Write(source, tmp, index, listed);

        // Move the set into place, the stamp last: it names the content, so a
        // program folder filled from an earlier set is filled again.
        std::string stamp = "Sonorith shipped data\nwords " + std::to_string(transcribed) + "\nlisted "
            + std::to_string(listed.size()) + "\nrecordings " + std::to_string(recordings.size()) + "\ncontent "
            + ContentDigest(tmp) + "\n";
        const std::uintmax_t size = FolderSize(tmp);
        for (const auto& entry : fs::directory_iterator(tmp)) {
            const fs::path target = out / entry.path().filename();
            fs::remove_all(target);
            fs::rename(entry.path(), target);
        }
        fs::remove_all(tmp);
        std::printf("sonorith-datagen: %zu listed words, %zu index files per exercise; %zu transcriptions "
                    "(%d unknown IPA characters skipped, %d places where codes run together) in %s, and %zu recordings by %d processes beside them, "
                    "done in %s; %.1f MB on disk; %s in all\n",
            listed.size(), SoundCatalogue::AllIndexFiles().size(), transcribed, unknown, unreadable, ipaTime.c_str(),
            recordings.size(), jobs, synthTime.c_str(), double(size) / 1e6, Seconds(start).c_str());
        WriteTextFile(out / ".sonorith-data", stamp);
    } catch (...) {
        fs::remove_all(tmp);
        throw;
    }
}

} // namespace sonorith
