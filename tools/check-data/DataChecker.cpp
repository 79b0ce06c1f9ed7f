#include "DataChecker.h"

#include "CmuDictionary.h"
#include "EspeakVoice.h"
#include "PhoneticCodes.h"
#include "SoundCatalogue.h"
#include "TextOutput.h"
#include "TranscriptionChecks.h"
#include "WaveFile.h"
#include "WordExclusion.h"
#include "WordForms.h"
#include "WordMarker.h"

#include "core/catalogue/Catalogue.h"
#include "core/catalogue/PhoneticSymbols.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace sonorith {

namespace {

bool ReadLines(const fs::path& path, std::vector<std::string>& lines)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return true;
}

// The groups of a marked word must open and close in pairs, one at a time,
// as the list control reads them: "[ ]", "( )", "{ }" (also "{@ }"), "$ %",
// and a schwa "#" that a "%" closes.
const char* const kCompoundLate = "the primary stress on the second part of a compound";
const char* const kOtherMarks = "other stress marks than its IPA transcription";
const char* const kMarkAcrossParts = "a stress mark before a consonant of an earlier part of the word";
const char* const kTwoPrimaries = "more than one primary stress mark";
const char* const kInitialismEarly = "an initialism's primary stress before its last letter";
const char* const kFrenchUnstressed = "a French name's final -ette, -esse, -elle, -eur or -ois without the primary stress";
const char* const kSchwaStressed
    = "a first syllable stressed whose vowel, a schwa in the dictionary, is written as a short u before a full one";
const char* const kRomanceFirst
    = "a name ending in a vowel stressed on its first syllable where its long penult draws the stress";
const char* const kPossessive = "other stress marks than the word it is the possessive of";

bool Balanced(const std::string& word)
{
    char open = 0;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char c = word[i];
        if (c == '[' || c == '(' || c == '{' || c == '$' || c == '#') {
            if (open)
                return false;
            open = c;
        } else if (c == ']' || c == ')' || c == '}' || c == '%') {
            const char expected = c == ']' ? '[' : c == ')' ? '(' : c == '}' ? '{' : '$';
            if (open != expected && !(c == '%' && open == '#'))
                return false;
            open = 0;
        }
    }
    return open == 0;
}

std::string BareWord(const std::string& line)
{
    std::string word;
    std::string text = line.substr(0, line.find('.'));
    if (!text.empty() && (text[0] == '|' || text[0] == '~'))
        text.erase(0, 1);
    for (char c : text)
        if (std::string("[](){}@$%#|").find(c) == std::string::npos)
            word += c;
    return word;
}

// The letters of a marked word (up to the "+" or "." that ends them) and what
// each is, as the list control colours it: 'p' in the marked group ("[ ]" or
// "( )"), 's' silent ("{ }" or "{@ }"), '.' any other.
struct LetterRoles {
    std::string letters; // lower case
    std::string roles;
};

LetterRoles ReadRoles(const std::string& line)
{
    LetterRoles r;
    char role = '.';
    for (const char c : line.substr(0, line.find_first_of("+."))) {
        if (c == '[' || c == '(')
            role = 'p';
        else if (c == '{')
            role = 's';
        else if (c == ']' || c == ')' || c == '}' || c == '$' || c == '%' || c == '#')
            role = '.';
        else if (std::isalpha(static_cast<unsigned char>(c))) {
            r.letters += char(std::tolower(static_cast<unsigned char>(c)));
            r.roles += role;
        }
    }
    return r;
}

// The letters a marked word's "[ ]" or "( )" group covers, as offsets into
// the bare word (silent-letter markup aside); {npos, npos} when none.
std::pair<std::size_t, std::size_t> MarkedGroup(const std::string& line)
{
    const std::string text = line.substr(0, line.find('.'));
    std::size_t letters = 0, first = std::string::npos;
    for (char c : text) {
        if (c == '[' || c == '(')
            first = letters;
        else if ((c == ']' || c == ')') && first != std::string::npos)
            return { first, letters };
        else if (std::string("{}@$%#|~").find(c) == std::string::npos)
            ++letters;
    }
    return { std::string::npos, std::string::npos };
}

constexpr double kModelSoundSpreadDb = 1.0;
// Words are levelled to the target; the peak limiter may take a little off
// a word whose peaks stand far above its average.
constexpr double kWordBandBelowDb = 4.0, kWordBandAboveDb = 1.0;

std::string Decibels(double db)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f dB", db);
    return text;
}

// Whether a hyphen follows an r (or r and a silent e) and comes before a
// vowel letter: that r ends its part.
bool EndsAPartWithR(const std::string& word)
{
    for (std::size_t i = 1; i + 1 < word.size(); ++i)
        if (word[i] == '-' && (word[i - 1] == 'r' || (i > 1 && word[i - 2] == 'r' && word[i - 1] == 'e'))
            && std::string("aeiou").find(word[i + 1]) != std::string::npos)
            return true;
    return false;
}

} // namespace

DataChecker::DataChecker(std::string programFolder, std::string dataSourceFolder)
    : m_folder(std::move(programFolder))
    , m_dataSource(std::move(dataSourceFolder))
{
}

DataChecker::~DataChecker() = default;

void DataChecker::Problem(const std::string& text)
{
    m_problems.push_back(text);
}

std::vector<std::string> DataChecker::Check(const std::string& programFolder)
{
    m_folder = programFolder;
    return Check();
}

std::vector<std::string> DataChecker::Check()
{
    m_problems.clear();
    m_checkedRecordings.clear();
    m_words = m_lists = m_indexFiles = m_recordings = 0;
    m_excludedListed = 0;
    if (!m_dictionary) {
        try {
            m_dictionary = std::make_unique<CmuDictionary>(CmuDictionary::DefaultPath());
        } catch (const std::exception& e) {
            Problem(std::string("the pronouncing dictionary cannot be read: ") + e.what());
        }
    }
    if (!m_dataSource.empty() && !m_exclusion && m_dictionary) {
        try {
            m_exclusion = std::make_unique<WordExclusion>(
                *m_dictionary, ReadWordFile(fs::path(m_dataSource) / "foreign-words.txt"));
        } catch (const std::exception& e) {
            Problem(std::string("the words kept out of the lists cannot be told: ") + e.what());
        }
    }
    if (!m_lexicon && m_dictionary) {
        try {
            m_lexicon = std::make_unique<StressLexicon>(StressLexicon::DefaultPath());
            m_voice = std::make_unique<EspeakVoice>(std::string());
        } catch (const std::exception& e) {
            m_lexicon.reset();
            Problem(std::string("the stress of the listed words cannot be told: ") + e.what());
        }
    }
    m_unstressedShortU.clear();
    m_weakPrefixShortU.clear();
    m_ipaMarks.clear();
    m_wrongStressGroup.clear();
    m_extraR = m_unlistedExtraR = 0;
    m_unsaid[0] = m_unsaid[1] = 0;
    m_shapeFaults.clear();
    // The classes of slips and stress the generator mends are named in the
    // summary even when none is left.
    for (const char* fault : { CmuDictionary::kNgApart, CmuDictionary::kCiousShortI, CmuDictionary::kSilentB,
             CmuDictionary::kYodAfterCoronal, CmuDictionary::kRAfterFinalA,
             CmuDictionary::kPluralS, CmuDictionary::kTBeforeCh, CmuDictionary::kSchwaBeforeLer,
             CmuDictionary::kSilentKe, CmuDictionary::kFullVowelEnding, CmuDictionary::kItalianGn,
             CmuDictionary::kSpanishQu, CmuDictionary::kFullNessLess,
             CmuDictionary::kFullUBeforeLM, CmuDictionary::kFrenchOir, CmuDictionary::kShBeforeY,
             CmuDictionary::kTransShortU, CmuDictionary::kChBeforeY, kCompoundLate, kOtherMarks, kPossessive,
             kMarkAcrossParts, kTwoPrimaries, kInitialismEarly, kRomanceFirst,
             kFrenchUnstressed, kSchwaStressed })
        m_shapeFaults[fault] = 0;
    m_tableWords[0] = m_tableWords[1] = 0;
    m_ipaKeys.clear();
    m_listLacksSound.clear();
    m_rListWithoutR.clear();
    m_unmarkedSilent.clear();
    m_listed.clear();
    for (const auto& exercise : SoundCatalogue::Exercises())
        for (const char* list : { "Beginner.lst", "Intermediate.lst", "Advanced.lst" }) {
            std::vector<std::string> lines;
            ReadLines(fs::path(m_folder) / exercise / list, lines);
            for (const auto& line : lines) {
                std::string word = BareWord(line);
                std::transform(
                    word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::tolower(c); });
                m_listed.insert(word);
            }
        }
    m_ipaPrimary.clear();
    m_formsApart.clear();
    CheckSymbols("IPA.data", false);
    CheckSymbols("APA.data", true);
    CheckFormsStress();
    for (const auto& exercise : SoundCatalogue::Exercises())
        CheckExercise(exercise);
    CheckTipExceptions();
    // A word the catalogue's tips play must have a recording, listed or not.
    for (const auto& word : CatalogueSampleWords())
        CheckRecording(word + ".wav", "the catalogue's tips");
    CheckSoundsAndSite();
    return m_problems;
}

std::string DataChecker::Summary() const
{
    std::ostringstream s;
    s << m_words << " transcribed words, " << m_lists << " word lists, " << m_indexFiles << " index files, "
      << m_recordings << " recordings checked";
    if (m_dictionary)
        s << ", " << m_extraR << " transcriptions with an r too many (" << m_unlistedExtraR
          << " unlisted words say more r sounds than the dictionary)";
    s << ", " << m_unmarkedSilent.size()
      << " words of Advanced.lst with a silent letter left unmarked that a silent-letter list marks";
    if (m_exclusion)
        s << ", " << m_excludedListed << " listed words of a class kept out of the lists";
    if (m_dictionary)
        s << ", " << m_unsaid[0] << " IPA and " << m_unsaid[1]
          << " APA transcriptions that read back as other sounds than the dictionary's";
    s << ", " << m_tableWords[0] << " IPA and " << m_tableWords[1] << " APA transcriptions of the "
      << WordForms::Shipped().entries().size() + WordForms::DictionaryErrors().entries().size()
      << " words of the word forms tables checked against them";
    for (const auto& [fault, count] : m_shapeFaults)
        s << ", " << count << " transcriptions with " << fault;
    if (m_lexicon)
        s << ", " << m_formsApart.size() << " pairs of forms of one word stressed on different vowels";
    s << ", " << m_listLacksSound.size() << " sound list entries whose transcription lacks the sound, "
      << m_rListWithoutR.size() << " r list entries of a word without r";
    if (m_lexicon)
        s << ", " << m_unstressedShortU.size() << " short u index entries without a stressed short u, "
          << m_weakPrefixShortU.size() << " short u index entries of a reduced prefix only, "
          << m_wrongStressGroup.size()
          << " Advanced.lst lines marking another group than the stressed vowel's";
    return s.str();
}

void DataChecker::CheckSymbols(const std::string& file, bool apa)
{
    std::vector<std::string> lines;
    if (!ReadLines(fs::path(m_folder) / file, lines) || lines.empty()) {
        Problem(file + " is missing or empty");
        return;
    }
    // Every transcription must read as the program reads it: code by code,
    // with the codes of its alphabet in their matching order.
    const auto& codes = TranscriptSymbols(apa ? PhoneticAlphabet::Apa : PhoneticAlphabet::Ipa);
    std::size_t reported = 0;
    for (const auto& line : lines) {
        const auto tilde = line.find('~');
        std::vector<std::string> errors;
        if (line.size() >= 250)
            errors.push_back("is longer than 249 characters");
        else if (tilde == std::string::npos || tilde == 0 || tilde + 1 == line.size())
            errors.push_back("is not a word, \"~\" and a transcription");
        else if (line[tilde + 1] == '"' || line[tilde + 1] == '`')
            errors.push_back("begins with a stress mark");
        for (std::size_t i = tilde + 1; errors.empty() && i < line.size();) {
            auto it = std::find_if(codes.begin(), codes.end(),
                [&](const SymbolEntry& e) { return line.compare(i, std::strlen(e.code), e.code) == 0; });
            if (it == codes.end())
                errors.push_back("holds the unknown code \"" + line.substr(i, 1) + "\"");
            else
                i += std::strlen(it->code);
        }
        if (errors.empty()) {
            const std::string word = line.substr(0, tilde), transcription = line.substr(tilde + 1);
            if (auto r = RError(word, transcription, apa); !r.empty())
                errors.push_back(r);
            const std::vector<std::string> keys = ReadBackKeys(transcription, apa);
            if (auto said = SaidError(word, keys); !said.empty()) {
                ++m_unsaid[apa];
                errors.push_back(said);
            }
            auto faults = ShapeFaults(keys);
            // An r that ends a part before a hyphen ("cover-up", "runner-up")
            // stays with its part: the next begins with its vowel.
            if (EndsAPartWithR(word))
                faults.erase(std::remove(faults.begin(), faults.end(), std::string(kRBeforeItsSyllable)),
                    faults.end());
            if (m_voice && m_dictionary && WritesNasalApartInFoot(keys) && NasalApart(word))
                faults.push_back("an n before k or g that its syllables say as ng");
            if (WritesFlapAsD(word, keys))
                faults.push_back("a d where its spelling has a t");
            if (m_voice && WritesPrefixAsSchwa(word, keys) && PhoneticCodes::BeginsWithShortU(m_voice->Ipa(word)))
                faults.push_back("a schwa for the prefix un- or up-");
            if (m_lexicon && m_dictionary->EndsInEeOnAWord(word) && LexiconStressesFinalEe(word)
                && !StressesFinalLongE(transcription, apa))
                faults.push_back("the primary stress before its -ee, which the lexicon stresses");
            if (auto table = TableError(word, transcription, apa); !table.empty())
                errors.push_back(table);
            for (const auto& slip : UnmendedSlips(word, keys))
                faults.push_back(slip);
            if (StressesCompoundLate(word, transcription, apa))
                faults.push_back(kCompoundLate);
            if (MarksAcrossParts(word, keys))
                faults.push_back(kMarkAcrossParts);
            if (StressesInitialismEarly(word, transcription, keys, apa))
                faults.push_back(kInitialismEarly);
            if (!WordForms::Reviewed(word) && FrenchEndingUnstressed(word, transcription, apa))
                faults.push_back(kFrenchUnstressed);
            // The synthesizer's stress turns the dictionary's schwa into a
            // short u: written so before a full vowel.
            if (m_lexicon && !WordForms::Reviewed(word) && transcription.find('"') == std::string::npos) {
                std::vector<std::string> vowels;
                for (const auto& key : keys)
                    if (key != "'" && key != "?" && key.rfind("consonant_", 0) != 0)
                        vowels.push_back(key);
                const auto* entry = m_dictionary->Find(word);
                if (entry && vowels.size() >= 2 && vowels[0] == "short_u_sound" && vowels[1] != "schwa_sound"
                    && vowels[1] != "short_i_sound" && vowels[1] != "er_sound"
                    && m_lexicon->SchwaBeforeStress(word, entry->phonemes) != std::string::npos)
                    faults.push_back(kSchwaStressed);
            }
            // The lexicon lacks such a name; the dictionary's form tells its penult.
            if (m_lexicon && !WordForms::Reviewed(word) && transcription.find('"') == std::string::npos)
                if (const auto* entry = m_dictionary->Find(word);
                    entry && m_lexicon->RomancePenult(word, *m_dictionary, entry->phonemes) != std::string::npos)
                    faults.push_back(kRomanceFirst);
            // A word said alone carries one primary stress.
            if (std::count(transcription.begin(), transcription.end(), '"') > 1)
                faults.push_back(kTwoPrimaries);
            if (!apa)
                m_ipaMarks[word] = StressMarks(transcription);
            else if (const auto ipa = m_ipaMarks.find(word); ipa != m_ipaMarks.end() && ipa->second != StressMarks(transcription))
                faults.push_back(kOtherMarks);
            // A possessive is stressed as its word (read once, with the APA file).
            if (apa && word.size() > 2 && word.compare(word.size() - 2, 2, "'s") == 0 && !WordForms::Reviewed(word)) {
                const auto own = m_ipaMarks.find(word), base = m_ipaMarks.find(word.substr(0, word.size() - 2));
                if (own != m_ipaMarks.end() && base != m_ipaMarks.end() && own->second != base->second)
                    faults.push_back(kPossessive);
            }
            for (const auto& fault : faults) {
                ++m_shapeFaults[fault];
                errors.push_back("has " + fault);
            }
            if (!apa) {
                m_ipaKeys[word] = keys;
                m_ipaPrimary[word] = PrimaryVowel(transcription, apa);
            }
        }
        for (const auto& error : errors)
            if (reported++ < 40)
                Problem(file + ": the line \"" + line + "\" " + error);
    }
    if (!apa)
        m_words = lines.size();
}

// A word and its forms are stressed alike: a form ("retrofitted") and the
// word it is a form of ("retrofit"), or the first of its forms where the
// dictionary lacks that word ("supercomputing", "supercomputer"), stress
// the same vowel wherever the primary stress falls among the sounds they
// share, where they say one word: the shared sounds hold the deciding
// form's vowels ("improved" is no form of "improv"). Forms chain
// ("kindergartners'", "kindergartners",
// "kindergartner"), so a word's forms agree among themselves too. A
// heteronym's forms are those of two words ("increased" the verb's).
void DataChecker::CheckFormsStress()
{
    if (!m_lexicon || !m_dictionary)
        return;
    const auto sounds = [](const std::vector<std::string>& keys) {
        std::vector<std::string> said;
        for (const auto& k : keys)
            if (k != "'")
                said.push_back(k);
        return said;
    };
    const auto isVowel = [](const std::string& k) { return k != "?" && k.rfind("consonant_", 0) != 0; };
    for (const auto& [word, keys] : m_ipaKeys) {
        bool sibling = false;
        const std::string decider = m_dictionary->DecidingForm(word, &sibling);
        const auto other = m_ipaKeys.find(decider);
        if (decider == word || other == m_ipaKeys.end() || WordForms::Reviewed(word)
            || m_lexicon->StressesReadingsApart(decider))
            continue;
        const auto a = sounds(keys), b = sounds(other->second);
        std::size_t sharedVowels = 0;
        for (std::size_t i = 0; i < a.size() && i < b.size() && a[i] == b[i]; ++i)
            sharedVowels += isVowel(a[i]);
        const auto formVowels = std::size_t(std::count_if(b.begin(), b.end(), isVowel));
        const std::size_t primary = m_ipaPrimary[decider];
        if (primary < sharedVowels && CmuDictionary::SayOneWord(sharedVowels, formVowels, sibling)
            && m_ipaPrimary[word] != primary) {
            m_formsApart.push_back(decider + " and " + word);
            if (m_formsApart.size() <= 40)
                Problem("IPA.data: \"" + word + "\" is stressed on another vowel than \"" + decider
                    + "\", which it is a form of");
        }
    }
}

// Whether the word's n before k or g is one the generator joins to them:
// espeak-ng says the ng too, and the word is no compound of two of the
// dictionary's words ("raincoat").
bool DataChecker::NasalApart(const std::string& word)
{
    if (!PhoneticCodes::SaysNgBeforeVelar(m_voice->Ipa(word)))
        return false;
    for (const auto& form : m_dictionary->Forms(word))
        for (std::size_t i = 0; i + 1 < form.size(); ++i)
            if (form[i] == "N" && (form[i + 1] == "K" || form[i + 1] == "G")) {
                const auto vowel = std::find_if(form.begin() + long(i), form.end(), [](const std::string& p) {
                    return p.size() == 2 && std::string("AEIOU").find(p[0]) != std::string::npos;
                });
                return vowel != form.end() && !m_dictionary->JoinsAtNasal(word, *vowel);
            }
    return false;
}

// A French name's ending said with its own vowel takes the primary stress:
// the transcription's primary mark stands before its last vowel.
bool DataChecker::FrenchEndingUnstressed(const std::string& word, const std::string& codes, bool apa) const
{
    const auto* entry = m_dictionary ? m_dictionary->Find(word) : nullptr;
    if (!entry || !StressLexicon::FrenchFinalStress(word, entry->phonemes))
        return false;
    const auto primary = codes.rfind('"');
    if (primary == std::string::npos)
        return true;
    const auto after = ReadBackKeys(codes.substr(primary + 1), apa);
    return std::count_if(after.begin(), after.end(), [](const std::string& key) {
        return key != "'" && key != "?" && key.rfind("consonant_", 0) != 0;
    }) != 1;
}

// The dictionary's pronunciations of a word: the pronouncing dictionary's
// and every one of the stressed lexicon's.
std::vector<std::vector<std::string>> DataChecker::Pronunciations(const std::string& word) const
{
    std::vector<std::vector<std::string>> forms;
    if (m_dictionary)
        forms = m_dictionary->Forms(word);
    if (m_lexicon)
        for (auto& form : m_lexicon->Forms(word))
            forms.push_back(std::move(form));
    // A possessive is said as its word with the ending.
    if (word.size() > 2 && word.compare(word.size() - 2, 2, "'s") == 0)
        for (auto& form : Pronunciations(word.substr(0, word.size() - 2)))
            forms.push_back(StressLexicon::Possessive(std::move(form)));
    // The generator mends the dictionaries' slips by rule: their mended forms are said too.
    if (m_dictionary)
        for (std::size_t f = 0, n = forms.size(); f < n; ++f) {
            auto mended = forms[f];
            if (!m_dictionary->Mend(word, mended).empty())
                forms.push_back(std::move(mended));
        }
    return forms;
}

// The dictionaries' slips a rule mends that a transcription still says:
// it says a form the rule mends and none of the mended forms.
std::vector<std::string> DataChecker::UnmendedSlips(const std::string& word, const std::vector<std::string>& keys) const
{
    std::vector<std::string> slips;
    if (!m_dictionary || WordForms::Reviewed(word))
        return slips;
    // A short i and a schwa both pass as an unstressed vowel: the ending's is looked for itself.
    const std::vector<std::string> shortIEnding = { "consonant_sh_sound", "short_i_sound", "consonant_s_sound" };
    if ((word.find("cious") != std::string::npos || word.find("tious") != std::string::npos)
        && std::search(keys.begin(), keys.end(), shortIEnding.begin(), shortIEnding.end()) != keys.end())
        slips.push_back(CmuDictionary::kCiousShortI);
    // The long u after ch reads back as y and u either way: looked for itself.
    if (word.find("chy") == std::string::npos && word.find("xi") == std::string::npos)
        for (std::size_t i = 0; i + 1 < keys.size(); ++i)
            if (keys[i] == "consonant_ch_sound"
                && (keys[i + 1] == "long_u_sound"
                    || (keys[i + 1] == "consonant_y_sound" && i + 2 < keys.size() && keys[i + 2] != "'"
                        && keys[i + 2].rfind("consonant_", 0) != 0))) {
                slips.push_back(CmuDictionary::kChBeforeY);
                break;
            }
    auto forms = m_dictionary->Forms(word);
    if (m_lexicon)
        for (auto& form : m_lexicon->Forms(word))
            forms.push_back(std::move(form));
    std::vector<std::vector<std::string>> mended;
    std::vector<std::string> classes;
    bool saysSlip = false;
    for (auto form : forms) {
        const auto original = form;
        auto found = m_dictionary->Mend(word, form);
        // Whether a y stands before a stressed vowel, or a u after the
        // stress, only a form with stress digits tells.
        if (std::none_of(original.begin(), original.end(),
                [](const std::string& p) { return std::isdigit(static_cast<unsigned char>(p.back())) != 0; }))
            for (const char* stressBound : { CmuDictionary::kYodAfterCoronal, CmuDictionary::kFullUBeforeLM })
                found.erase(std::remove(found.begin(), found.end(), std::string(stressBound)), found.end());
        if (found.empty())
            continue;
        saysSlip = saysSlip || SaysPronunciation(keys, original);
        mended.push_back(form);
        classes.insert(classes.end(), found.begin(), found.end());
    }
    if (!saysSlip || std::any_of(mended.begin(), mended.end(),
                         [&](const std::vector<std::string>& f) { return SaysPronunciation(keys, f); }))
        return slips;
    for (const auto& c : classes)
        if (std::find(slips.begin(), slips.end(), c) == slips.end())
            slips.push_back(c);
    return slips;
}

// A compound of two of the dictionary's words the rule governs keeps the
// first part's primary stress: the transcription's primary mark, if any,
// stands before a vowel of the first part.
bool DataChecker::StressesCompoundLate(const std::string& word, const std::string& codes, bool apa) const
{
    if (!m_lexicon || !m_dictionary || WordForms::Reviewed(word))
        return false;
    const auto* entry = m_dictionary->Find(word);
    // A form of another word is stressed as that word ("goodnights").
    if (!entry || m_dictionary->DecidingForm(word) != word)
        return false;
    const std::size_t split = m_lexicon->CompoundSplit(word, *m_dictionary, entry->phonemes);
    if (split == 0)
        return false;
    const auto isVowel = [](const std::string& p) { return std::string("AEIOU").find(p[0]) != std::string::npos; };
    const auto firstVowels = std::size_t(std::count_if(entry->phonemes.begin(), entry->phonemes.begin() + long(split), isVowel));
    const auto primary = codes.find('"');
    if (primary == std::string::npos)
        return false;
    const auto before = ReadBackKeys(codes.substr(0, primary), apa);
    const auto vowelsBefore = std::size_t(std::count_if(before.begin(), before.end(), [](const std::string& k) {
        return k != "'" && k.rfind("consonant_", 0) != 0;
    }));
    return vowelsBefore >= firstVowels;
}

// A word said as its letters' names is stressed on the last letter: after
// the primary mark (none written: the first syllable) come that letter's
// vowels only, three for "w" (double-u), one for any other.
bool DataChecker::StressesInitialismEarly(
    const std::string& word, const std::string& codes, const std::vector<std::string>& keys, bool apa) const
{
    const auto names = CmuDictionary::LetterNames(word);
    if (names.empty() || WordForms::Reviewed(word) || !SaysPronunciation(keys, names))
        return false;
    const auto primary = codes.rfind('"');
    const auto after = ReadBackKeys(primary == std::string::npos ? codes : codes.substr(primary + 1), apa);
    const auto vowels = std::count_if(after.begin(), after.end(),
        [](const std::string& k) { return k != "'" && k != "?" && k.rfind("consonant_", 0) != 0; });
    return vowels != (word.back() == 'w' ? 3 : 1);
}

// A stress mark stands before its syllable's first consonant, never before
// one that ends an earlier part ("turn-out", "outweigh", "mismanage").
bool DataChecker::MarksAcrossParts(const std::string& word, const std::vector<std::string>& keys) const
{
    if (!m_dictionary)
        return false;
    const auto* entry = WordForms::Reviewed(word);
    const auto forms
        = entry ? std::vector<std::vector<std::string>> { entry->phonemes } : Pronunciations(word);
    for (const auto& form : forms)
        if (SaysPronunciation(keys, form)) {
            const auto breaks = m_dictionary->PartBreaks(word, form);
            return !breaks.empty() && MarksAcrossBreak(keys, form, breaks);
        }
    return false;
}

// Whether the lexicon stresses the final -ee of a word of three syllables or
// more ("franchisee"): the generator gives it the primary stress.
bool DataChecker::LexiconStressesFinalEe(const std::string& word) const
{
    for (const auto& form : m_lexicon->Forms(word)) {
        const auto vowels = std::count_if(form.begin(), form.end(),
            [](const std::string& p) { return std::isdigit(static_cast<unsigned char>(p.back())) != 0; });
        if (vowels >= 3 && form.back() == "IY1")
            return true;
    }
    return false;
}

// A word of the reviewed table is written as the table gives it, sound by
// sound and stress by stress, in both files.
std::string DataChecker::TableError(const std::string& word, const std::string& transcription, bool apa)
{
    const auto* entry = WordForms::Reviewed(word);
    if (!entry)
        return {};
    ++m_tableWords[apa];
    const auto flags = m_voice ? PhoneticCodes::OpenAFlags(m_voice->Mnemonics(word)) : std::vector<bool> {};
    const auto coded = PhoneticCodes::FromPhonemes(entry->phonemes, flags,
        m_dictionary ? m_dictionary->PartBreaks(word, entry->phonemes) : std::vector<std::size_t> {});
    const std::string& expected = apa ? coded.apa : coded.ipa;
    if (transcription == expected)
        return {};
    return "is not the reviewed form \"" + expected + "\" of the word forms table (" + entry->reason + ")";
}

// A transcription read back code by code must say the dictionary's sounds:
// two codes that read as a third ("I" + "EJ" read as "IE" + "J"), or a
// segment the dictionary does not give, teach a sound the word lacks.
std::string DataChecker::SaidError(const std::string& word, const std::vector<std::string>& keys) const
{
    // A word of the reviewed table says the table's form, whatever the
    // dictionaries give.
    const auto* entry = WordForms::Reviewed(word);
    auto forms = entry ? std::vector<std::vector<std::string>> { entry->phonemes } : Pronunciations(word);
    if (forms.empty())
        return {};
    // A word spelled without a d says the dictionary's flap as its t ("thirty").
    if (word.find('d') == std::string::npos)
        for (std::size_t f = 0, n = forms.size(); f < n; ++f) {
            auto asT = forms[f];
            std::replace(asT.begin(), asT.end(), std::string("D"), std::string("T"));
            forms.push_back(std::move(asT));
        }
    for (const auto& form : forms)
        if (SaysPronunciation(keys, form))
            return {};
    std::string said;
    for (const auto& p : forms.front())
        said += (said.empty() ? "" : " ") + p;
    std::string read;
    for (const auto& k : keys)
        read += (read.empty() ? "" : " ") + (k == "'" ? k : k.substr(0, k.size() - 6));
    return "reads back as " + read + ", not " + (entry ? "the word forms table's " : "the dictionary's ") + said;
}

// American English says each r once and only where the word has one: a
// doubled "r" or an r-coloured vowel that none of the pronouncing
// dictionary's pronunciations says teaches a sound that is not there. The dictionary is the measure for the
// listed words; among the rest it has names and loans that the synthesizer
// says with an r (and records so), which are counted, not reported.
std::string DataChecker::RError(const std::string& word, const std::string& codes, bool apa)
{
    if (!apa && codes.find("rr") != std::string::npos) {
        ++m_extraR;
        return "writes one r sound twice";
    }
    const auto forms = m_dictionary ? m_dictionary->Forms(word) : std::vector<std::vector<std::string>> {};
    if (forms.empty())
        return {};
    const bool listed = m_listed.count(word) > 0;
    // The most r sounds any of its pronunciations says ("feb(r)uary").
    std::size_t said = 0;
    for (const auto& form : forms)
        said = std::max(said, PhoneticCodes::RSounds(form));
    const std::size_t written = PhoneticCodes::RSounds(codes, apa);
    if (written <= said)
        return {};
    if (!listed) {
        m_unlistedExtraR += !apa;
        return {};
    }
    ++m_extraR;
    return "writes " + std::to_string(written) + " r sound(s) where the dictionary says "
        + std::to_string(said);
}

void DataChecker::CheckExercise(const std::string& exercise)
{
    const fs::path folder = fs::path(m_folder) / exercise;
    std::vector<std::string> version;
    if (!ReadLines(folder / "version", version) || version.empty()
        || version[0].find_first_not_of("0123456789.") != std::string::npos)
        Problem(exercise + "/version is missing or holds no decimal number");
    for (const char* list : { "Beginner.lst", "Intermediate.lst", "Advanced.lst" })
        CheckListFile(exercise + "/" + list, false);
    for (const auto& index : SoundCatalogue::AllIndexFiles())
        CheckListFile(exercise + "/" + index, true);
    CheckSilentLetters(exercise);
}

// A learner who sees "{k}now" in the silent-k list must not see the k of
// "know" coloured as a sounding letter in the general list. Letters of the
// marked group may be silent ("n[igh]t"): the group spells its sound whole.
void DataChecker::CheckSilentLetters(const std::string& exercise)
{
    const fs::path folder = fs::path(m_folder) / exercise;
    std::vector<std::string> lines;
    ReadLines(folder / "Advanced.lst", lines);
    std::map<std::string, std::pair<std::string, LetterRoles>> advanced; // letters -> line, roles
    for (const auto& line : lines) {
        LetterRoles roles = ReadRoles(line);
        advanced.emplace(roles.letters, std::make_pair(line, roles));
    }
    for (const auto& list : SoundCatalogue::RuleLists(RuleFamily::Silent)) {
        std::vector<std::string> marked;
        ReadLines(folder / list.file, marked);
        for (const auto& line : marked) {
            const LetterRoles silent = ReadRoles(line);
            const auto it = advanced.find(silent.letters);
            if (it == advanced.end())
                continue;
            const auto& [advancedLine, roles] = it->second;
            for (std::size_t i = 0; i < silent.roles.size(); ++i) {
                if (silent.roles[i] != 's' || roles.roles[i] != '.')
                    continue;
                // Every word is counted once; the first few are named.
                if (m_unmarkedSilent.insert(silent.letters).second && m_unmarkedSilent.size() <= 20)
                    Problem(exercise + "/Advanced.lst: \"" + advancedLine + "\" shows the \""
                        + silent.letters.substr(i, 1) + "\" that " + list.file + " marks silent (\"" + line
                        + "\") as a sounding letter");
                break;
            }
        }
    }
}

void DataChecker::CheckListFile(const std::string& relative, bool isIndex)
{
    const fs::path path = fs::path(m_folder) / relative;
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The program drops a last line that no line feed ends.
    if (!in && bytes.empty()) {
        Problem(relative + " is missing");
        return;
    }
    std::vector<std::string> lines;
    ReadLines(path, lines);
    if (bytes.find('\n') == std::string::npos || lines.empty()) {
        Problem(relative + " is empty");
        return;
    }
    if (bytes.back() != '\n')
        Problem(relative + ": its last line lacks a line feed, so the program would not read it");
    isIndex ? ++m_indexFiles : ++m_lists;
    for (const auto& line : lines) {
        if (line.empty())
            continue;
        if (!Balanced(line))
            Problem(relative + ": the markup of \"" + line + "\" does not balance");
        CheckRecording(BareWord(line) + ".wav", relative);
        CheckWordClass(relative, BareWord(line));
        CheckStress(relative, line);
        if (isIndex)
            CheckListSound(relative, line);
    }
}

// A two-vowel tip's exception ("Watch out: hair has the ["air" sound.]")
// names the sound its word says: the word's IPA transcription says it. A
// tip that places the sound before the word's r ("heart has the short o
// sound before its r") names the vowel of an r-coloured one.
void DataChecker::CheckTipExceptions()
{
    static const std::map<std::string, std::string> beforeR = { { "short_o_sound", "ar_sound" },
        { "short_e_sound", "er_sound" }, { "short_i_sound", "ir_sound" }, { "long_o_sound", "or_sound" } };
    const auto catalogue = std::make_unique<Catalogue>();
    FillCatalogue(*catalogue);
    for (std::size_t a = 0; a < catalogue->m_two_vowel_tips.size(); ++a)
        for (std::size_t b = 0; b < catalogue->m_two_vowel_tips[a].size(); ++b) {
            const std::string& tip = catalogue->m_two_vowel_tips[a][b];
            const WordsRow& row = catalogue->m_two_vowel_words[a][b];
            for (std::size_t i = 0; i + 1 < row.size(); ++i) {
                const std::string& word = row[i];
                const std::string& key = row[i + 1];
                const auto at = tip.find("&" + word + "&has the&[");
                if (IsSoundKey(word) || !IsSoundKey(key) || at == std::string::npos)
                    continue;
                const auto close = tip.find(']', at);
                const bool rColoured = close != std::string::npos && tip.compare(close + 1, 12, "&before its ") == 0;
                std::string lower = word;
                std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char ch) { return char(std::tolower(ch)); });
                // A set made of a few words (the tests') may lack the word.
                const auto keys = m_ipaKeys.find(lower);
                if (keys == m_ipaKeys.end())
                    continue;
                const auto says = [&](const std::string& k) {
                    return std::find(keys->second.begin(), keys->second.end(), k) != keys->second.end();
                };
                const auto r = beforeR.find(key);
                if (!says(key) && !(rColoured && r != beforeR.end() && says(r->second)))
                    Problem("the tip of the letters " + std::string(1, char('a' + a)) + std::string(1, char('a' + b))
                        + " says \"" + word + "\" has the " + key + ", which its transcription does not say");
            }
        }
}

const std::vector<std::string>& DataChecker::Stressed(const std::string& word)
{
    auto it = m_stressed.find(word);
    if (it == m_stressed.end())
        it = m_stressed
                 .emplace(word,
                     m_lexicon->StressedAsItsWord(
                         word, *m_dictionary, [this](const std::string& w) { return m_voice->Ipa(w); }))
                 .first;
    return it->second;
}

// The short u list teaches the stressed vowel of "cup": an entry whose u
// sound is a schwa ("mark(e)ting") or whose vowel is another one teaches the
// wrong sound. A word list's marked group names the stressed syllable's
// spelling: any other group ("[e]quipment") points at the wrong syllable.
void DataChecker::CheckStress(const std::string& relative, const std::string& line)
{
    const bool shortU
        = relative.size() > 18 && relative.compare(relative.size() - 18, 18, "/short_u_sound.idx") == 0;
    const bool general
        = relative.size() > 13 && relative.compare(relative.size() - 13, 13, "/Advanced.lst") == 0;
    if (!m_lexicon || !(shortU || general))
        return;
    std::string word = BareWord(line);
    std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::tolower(c); });
    const auto& phonemes = Stressed(word);
    if (phonemes.empty())
        return;
    if (shortU) {
        if (TeachesWeakPrefixShortU(line, phonemes) && m_weakPrefixShortU.insert(line).second && m_weakPrefixShortU.size() <= 20)
            Problem(relative + ": \"" + line + "\" teaches the short u of a prefix most speakers reduce");
        if (std::none_of(phonemes.begin(), phonemes.end(),
                [](const std::string& p) { return p == "AH1" || p == "AH2"; })
            && m_unstressedShortU.insert(line).second && m_unstressedShortU.size() <= 20)
            Problem(relative + ": \"" + line + "\" says no stressed short u");
        return;
    }
    const WordMarker::Word analysed = WordMarker::Analyse(word, phonemes);
    if (analysed.stressedKey.empty())
        return;
    const auto expected = MarkedGroup(WordMarker().MarkGeneral(analysed));
    const auto marked = MarkedGroup(line);
    if (marked != expected && m_wrongStressGroup.insert(line).second && m_wrongStressGroup.size() <= 20) {
        const std::string stressed = expected.first == std::string::npos
            ? std::string("none")
            : word.substr(expected.first, expected.second - expected.first);
        Problem(
            relative + ": \"" + line + "\" does not mark the stressed vowel's letters \"" + stressed + "\"");
    }
}

// A word in a sound's list is there to teach that sound: its transcription
// must say it, and an r sound's list holds only words that say an r.
void DataChecker::CheckListSound(const std::string& relative, const std::string& line)
{
    const std::string file = relative.substr(relative.find('/') + 1);
    const auto& sounds = SoundCatalogue::Sounds();
    const auto sound = std::find_if(sounds.begin(), sounds.end(), [&](const SoundInfo& s) { return s.indexFile == file; });
    if (sound == sounds.end())
        return;
    std::string word = BareWord(line);
    std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::tolower(c); });
    if (SaysR(sound->key) && sound->key != "consonant_r_sound") {
        const auto forms = Pronunciations(word);
        if (!forms.empty() && std::none_of(forms.begin(), forms.end(), PronunciationSaysR)
            && m_rListWithoutR.insert(file + " " + line).second && m_rListWithoutR.size() <= 20)
            Problem(relative + ": \"" + line + "\" is a word without an r in an r sound's list");
    }
    const auto keys = m_ipaKeys.find(word);
    const auto says = [&](const std::vector<std::string>& k) {
        if (std::find(k.begin(), k.end(), sound->key) != k.end())
            return true;
        // The IPA set has no code of its own for the oor sound: the short oo and an r write it.
        const std::vector<std::string> oor = { "short_oo_sound", "consonant_r_sound" };
        return sound->key == "oor_sound" && std::search(k.begin(), k.end(), oor.begin(), oor.end()) != k.end();
    };
    if (keys != m_ipaKeys.end() && !says(keys->second)
        && m_listLacksSound.insert(file + " " + line).second && m_listLacksSound.size() <= 20)
        Problem(relative + ": \"" + line + "\" is in the list of the " + sound->key
            + " but its transcription does not say it");
}

void DataChecker::CheckWordClass(const std::string& relative, const std::string& word)
{
    if (!m_exclusion)
        return;
    const ExclusionClass c = m_exclusion->Classify(word);
    if (c == ExclusionClass::None)
        return;
    // Every one is counted; the first few are named.
    if (m_excludedListed++ < 50)
        Problem(relative + ": \"" + word + "\" is " + WordExclusion::Describe(c) + ", kept out of the lists");
}

void DataChecker::CheckRecording(const std::string& name, const std::string& from)
{
    if (std::binary_search(m_checkedRecordings.begin(), m_checkedRecordings.end(), name))
        return;
    m_checkedRecordings.insert(std::upper_bound(m_checkedRecordings.begin(), m_checkedRecordings.end(), name), name);
    // The folders the program searches, in its order.
    for (const char* folder : { "BasicWords", "AdvancedWords", "Sounds/Samples", "Sounds" }) {
        const fs::path file = fs::path(m_folder) / folder / name;
        std::error_code ec;
        if (!fs::is_regular_file(file, ec))
            continue;
        ++m_recordings;
        if (fs::file_size(file, ec) <= 1000 || !WaveFile::IsReadable(file.string()))
            Problem(std::string(folder) + "/" + name + " is not a WAV file of more than 1,000 bytes");
        else if (std::string(folder) != "Sounds")
            CheckLevel(std::string(folder) + "/" + name, true);
        if (!fs::is_regular_file(fs::path(m_folder) / "site/WordAudio" / name, ec) && std::string(folder) != "Sounds")
            Problem("site/WordAudio/" + name + " is missing, so the download of the word cannot be tried");
        return;
    }
    Problem("no recording " + name + " for a word of " + from);
}

Loudness::Level DataChecker::CheckLevel(const std::string& relative, bool isWord)
{
    std::vector<short> samples;
    int rate = 0;
    if (!WaveFile::Read((fs::path(m_folder) / relative).string(), samples, rate)) {
        Problem(relative + " cannot be read as a mono WAV");
        return {};
    }
    const Loudness::Level level = Loudness::Measure(samples, rate);
    if (!level.active)
        Problem(relative + " is silent");
    else if (level.peakDbfs > Loudness::kPeakCeilingDbfs + 0.01)
        Problem(relative + " peaks at " + Decibels(level.peakDbfs) + "FS, above "
            + Decibels(Loudness::kPeakCeilingDbfs) + "FS");
    else if (isWord
        && (level.rmsDbfs < Loudness::kTargetDbfs - kWordBandBelowDb
            || level.rmsDbfs > Loudness::kTargetDbfs + kWordBandAboveDb))
        Problem(relative + " is " + Decibels(level.rmsDbfs) + "FS loud, outside "
            + Decibels(Loudness::kTargetDbfs - kWordBandBelowDb) + "FS to "
            + Decibels(Loudness::kTargetDbfs + kWordBandAboveDb) + "FS");
    return level;
}

void DataChecker::CheckSoundsAndSite()
{
    const fs::path folder(m_folder);
    std::vector<std::pair<double, std::string>> levels; // model sound loudness, file
    for (const auto& key : SoundCatalogue::ModelSoundKeys()) {
        const std::string relative = "Sounds/" + key + ".wav";
        const fs::path file = folder / relative;
        std::error_code ec;
        if (!fs::is_regular_file(file, ec) || fs::file_size(file, ec) <= 1000 || !WaveFile::IsReadable(file.string()))
            Problem("the model sound " + relative + " is missing or not a WAV of more than 1,000 bytes");
        else {
            ++m_recordings;
            const Loudness::Level level = CheckLevel(relative, false);
            if (level.active)
                levels.emplace_back(level.rmsDbfs, relative);
        }
    }
    // A learner sets the volume once: no model sound may be much quieter or
    // louder than the others.
    if (!levels.empty()) {
        std::vector<double> sorted;
        for (const auto& l : levels)
            sorted.push_back(l.first);
        std::sort(sorted.begin(), sorted.end());
        const std::size_t n = sorted.size();
        const double median = n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
        for (const auto& [db, relative] : levels)
            if (std::abs(db - median) > kModelSoundSpreadDb)
                Problem("the model sound " + relative + " is " + Decibels(db) + "FS loud, more than "
                    + Decibels(kModelSoundSpreadDb) + " from the model sounds' median of " + Decibels(median)
                    + "FS");
    }
    for (const char* marker : { "BasicWords/DetectX1.wav", "AdvancedWords/DetectX2.wav" })
        if (!WaveFile::IsReadable((folder / marker).string()))
            Problem(std::string("the sound source marker ") + marker + " is missing");
    for (const char* page : { "site/Links/start_program.php", "site/Links/start.php", "site/Links/end_program.php",
             "site/Links/feedback.php", "site/Links/bookmarks.php", "site/Links/SNR_Sentences.php",
             "site/Links/snr_commands.php", "site/Links/server.php", "site/Links/online_teachers.php",
             "site/Links/web_translate.php", "site/Links/help.php", "site/Links/search.php",
             "site/Links/DailyLesson.php", "site/Links/text_to_speech.php", "site/Links/snr/index.php",
             "site/Links/MouthVideos/long_a_sound.php", "site/Links/MouthVideos/Consonant_b_sound.php",
             "Links/bookmarks.php", "Links/long_a_sound.php", "Links/SilentRule.php", "Tavrelweb.inf" })
        if (!fs::is_regular_file(folder / page))
            Problem(std::string("the page ") + page + " is missing");
    bool skin = false;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder / "Skins", ec))
        skin = skin || e.path().extension() == ".skn";
    if (!skin)
        Problem("Skins/ holds no skin (*.skn)");
}

} // namespace sonorith
