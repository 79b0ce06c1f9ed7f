#pragma once

#include <string>

namespace sonorith {

// Builds the whole shipped set into a program folder: symbol data files,
// exercises with their word lists, index files and version files, model
// sounds, word recordings in the two sound sources, the local site with its
// "/WordAudio/" copies, the offline "Links" pages, skins and "Tavrelweb.inf".
// Everything is written into a temporary folder first and moved into place
// only when all of it succeeded.
struct DataGeneratorOptions {
    std::string programFolder;
    std::string sourceFolder; // the repository's data/ folder (pages, skins, sample words)
    std::string dictionary;   // empty: the installed pocketsphinx-en-us one
    std::string languageModel;
    std::string stressLexicon; // empty: the installed festlex-cmu one
    std::string espeakData; // empty: the installed espeak-ng-data
    // A common English word list, one word a line (empty: the installed
    // wamerican one): the words a learner can look up.
    std::string wordList;
    bool small = false;     // a few dozen words: for tests
    int jobs = 0;           // synthesis processes; 0: one per processor
};

class DataGenerator {
public:
    // Throws std::runtime_error with a sentence for the user on any failure;
    // the program folder is then left as it was.
    static void Run(const DataGeneratorOptions& options);
};

} // namespace sonorith
