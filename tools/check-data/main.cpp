// check-data: validates the shipped data set of a program folder.
#include "DataChecker.h"
#include "SampleListing.h"

#include <cstdint>
#include <cstdio>
#include <string>

#ifndef SONORITH_DATA_SOURCE_DEFAULT
#define SONORITH_DATA_SOURCE_DEFAULT ""
#endif

int main(int argc, char** argv)
{
    // A sample for reading through: words drawn with a seed, with their
    // transcriptions and marked spelling.
    if (argc == 5 && std::string(argv[1]) == "--sample") {
        const auto lines
            = sonorith::SampleWords(argv[4], std::stoul(argv[2]), std::uint32_t(std::stoul(argv[3])));
        std::fputs(sonorith::FormatSample(lines).c_str(), stdout);
        return lines.empty() ? 1 : 0;
    }
    // The data source folder holds the reviewed list of foreign words.
    std::string dataSource = SONORITH_DATA_SOURCE_DEFAULT;
    if (argc == 4 && std::string(argv[1]) == "--data") {
        dataSource = argv[2];
        argv += 2;
        argc -= 2;
    }
    if (argc != 2) {
        std::fprintf(stderr,
            "usage: check-data [--data DATA_SOURCE_FOLDER] PROGRAM_FOLDER\n"
            "       check-data --sample COUNT SEED PROGRAM_FOLDER\n");
        return 2;
    }
    sonorith::DataChecker checker(argv[1], dataSource);
    const auto problems = checker.Check();
    for (const auto& p : problems)
        std::printf("check-data: %s\n", p.c_str());
    std::printf("check-data: %s; %zu problem(s)\n", checker.Summary().c_str(), problems.size());
    return problems.empty() ? 0 : 1;
}
