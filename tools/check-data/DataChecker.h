#pragma once

#include "Loudness.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace sonorith {

class CmuDictionary;
class EspeakVoice;
class StressLexicon;
class WordExclusion;

// Validates a shipped data set in a program folder: symbol data files (every
// transcription read with the program's own codes), word lists and index
// files (markup balanced, every index file present and not empty), recordings
// (every listed word, every word the catalogue's tips play and every model
// sound over 1,000 bytes and a readable WAV, at one loudness without clipped
// peaks), the sound sources' marker files and the local site. Given the data
// source folder, it also keeps out of the lists every word of an exclusion
// class (foreign fragments, British spellings, contractions without their
// apostrophe). No transcription writes an r twice, and a listed word's says
// no more r sounds than the pronouncing dictionary's first pronunciation.
// Every letter the silent-letter index files mark silent is marked silent (or
// spelled inside the marked group) in the word's "Advanced.lst" line too.
// Stress is measured against the stressed lexicon (festlex-cmu), read as the
// generator reads it: every short u index entry says a stressed short u, and
// every Advanced.lst word marks the letters of its stressed vowel. Every
// transcription, read back code by code, says the dictionary's sounds and
// none of the shapes no English word has (nor an n kept apart from the k or
// g after it inside a stressed foot, where espeak-ng says ng too and the
// word is no compound, nor a schwa for a prefix un- or up- said with the
// short u, nor a final -ee the lexicon stresses without the primary stress
// in a noun built on a word, nor a slip of the dictionaries that a rule
// mends: ng as n and g, -cious with a short i, a base's silent b sounded;
// nor the primary stress on a compound's second part where the compound
// rule governs the word); the IPA and APA transcriptions of a word carry the
// same stress marks; a word of the reviewed word forms tables is written as
// the table gives it; a sound list's word says its sound in its
// transcription, the short u list teaches no prefix's reduced u, and an r
// sound's list holds no word without r.
class DataChecker {
public:
    explicit DataChecker(std::string programFolder, std::string dataSourceFolder = {});
    ~DataChecker();
    // Runs every check; the problems found, each a sentence naming the file.
    std::vector<std::string> Check();
    // Runs every check on another program folder, keeping the dictionaries
    // already read: reading them takes most of a run's time.
    std::vector<std::string> Check(const std::string& programFolder);
    std::string Summary() const;

private:
    void CheckSymbols(const std::string& file, bool apa);
    std::string RError(const std::string& word, const std::string& codes, bool apa);
    void CheckExercise(const std::string& exercise);
    void CheckListFile(const std::string& path, bool needsMarkup);
    void CheckRecording(const std::string& name, const std::string& from);
    void CheckTipExceptions();
    void CheckSoundsAndSite();
    // Checks a recording's peak and, for a word, that its loudness lies in the
    // band around the target; returns its level.
    Loudness::Level CheckLevel(const std::string& relative, bool isWord);
    void Problem(const std::string& text);
    void CheckWordClass(const std::string& relative, const std::string& word);
    void CheckSilentLetters(const std::string& exercise);
    // The word's pronunciation with stress digits, as the generator makes it;
    // empty when it cannot be told.
    const std::vector<std::string>& Stressed(const std::string& word);
    void CheckStress(const std::string& relative, const std::string& line);
    std::vector<std::vector<std::string>> Pronunciations(const std::string& word) const;
    std::string SaidError(const std::string& word, const std::vector<std::string>& keys) const;
    bool NasalApart(const std::string& word);
    bool LexiconStressesFinalEe(const std::string& word) const;
    std::string TableError(const std::string& word, const std::string& transcription, bool apa);
    std::vector<std::string> UnmendedSlips(const std::string& word, const std::vector<std::string>& keys) const;
    bool StressesCompoundLate(const std::string& word, const std::string& codes, bool apa) const;
    bool FrenchEndingUnstressed(const std::string& word, const std::string& codes, bool apa) const;
    bool MarksAcrossParts(const std::string& word, const std::vector<std::string>& keys) const;
    bool StressesInitialismEarly(const std::string& word, const std::string& codes,
        const std::vector<std::string>& keys, bool apa) const;
    void CheckListSound(const std::string& relative, const std::string& line);
    void CheckFormsStress();

    std::string m_folder;
    std::string m_dataSource;
    std::unique_ptr<CmuDictionary> m_dictionary;
    std::unique_ptr<WordExclusion> m_exclusion;
    std::size_t m_excludedListed = 0;
    std::size_t m_extraR = 0; // transcriptions, both files
    std::size_t m_unlistedExtraR = 0;
    std::set<std::string> m_unmarkedSilent; // words of "Advanced.lst", every exercise
    std::set<std::string> m_listed; // lower case
    std::unique_ptr<StressLexicon> m_lexicon;
    std::unique_ptr<EspeakVoice> m_voice;
    std::map<std::string, std::vector<std::string>> m_stressed;
    // The exercises hold copies of one another: a line counts once.
    std::set<std::string> m_unstressedShortU; // short u index entries without a stressed short u
    std::set<std::string> m_weakPrefixShortU; // short u index entries of a prefix un- or up- only
    std::map<std::string, std::string> m_ipaMarks; // word -> its IPA transcription's stress marks
    std::set<std::string>
        m_wrongStressGroup; // Advanced.lst lines marking another group than the stressed vowel's

    std::size_t m_tableWords[2] = { 0, 0 }; // IPA, APA transcriptions of the reviewed table's words
    std::size_t m_unsaid[2] = { 0, 0 }; // IPA, APA transcriptions not saying the dictionary's sounds
    std::map<std::string, std::size_t> m_shapeFaults; // fault -> transcriptions, both files
    std::map<std::string, std::vector<std::string>> m_ipaKeys; // word -> the keys its IPA reads back as
    std::map<std::string, std::size_t> m_ipaPrimary; // word -> the vowel its IPA stresses
    std::vector<std::string> m_formsApart; // "word and form" stressed on different vowels
    std::set<std::string> m_listLacksSound; // index file and line, counted once over the exercises
    std::set<std::string> m_rListWithoutR;

    std::vector<std::string> m_problems;
    std::vector<std::string> m_checkedRecordings;
    std::size_t m_words = 0, m_lists = 0, m_indexFiles = 0, m_recordings = 0;
};

} // namespace sonorith
