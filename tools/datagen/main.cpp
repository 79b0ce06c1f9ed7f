// sonorith-datagen: builds the shipped data set into a program folder.
#include "DataGenerator.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

int main(int argc, char** argv)
{
    sonorith::DataGeneratorOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Reads the argument after a flag and moves i past it, so the loop never treats that value
        // as a flag; a flag at the end of the line has no value and ends the program with status
        // 2.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "sonorith-datagen: %s needs a value\n", arg.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        // Flags may come in any order, and when one is repeated, the last value given is the one
        // kept.
        if (arg == "--out")
            options.programFolder = value();
        else if (arg == "--data")
            options.sourceFolder = value();
        else if (arg == "--dictionary")
            options.dictionary = value();
        else if (arg == "--language-model")
            options.languageModel = value();
        else if (arg == "--lexicon")
            options.stressLexicon = value();
        else if (arg == "--espeak-data")
            options.espeakData = value();
        else if (arg == "--word-list")
            options.wordList = value();
        else if (arg == "--jobs")
            options.jobs = std::atoi(value().c_str());
        else if (arg == "--small")
            options.small = true;
        else {
            // Any unknown argument stops parsing at once with the usage text, so arguments after
            // it are never looked at.
            std::fprintf(stderr,
                "usage: sonorith-datagen --out PROGRAM_FOLDER --data DATA_FOLDER [--small] [--jobs N]\n"
                "       [--dictionary FILE] [--lexicon FILE] [--language-model FILE]\n"
                "       [--espeak-data FOLDER] [--word-list FILE]\n");
            return 2;
        }
    }
    // Checked only after every argument is read, since --out and --data may appear anywhere.
    if (options.programFolder.empty() || options.sourceFolder.empty()) {
        std::fprintf(stderr, "sonorith-datagen: --out and --data are required\n");
        return 2;
    }
    // Status 1 marks a failure during generation, and status 2 a bad command line.
    try {
        sonorith::DataGenerator::Run(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sonorith-datagen: error: %s\n", e.what());
        return 1;
    }
    return 0;
}
