// check-data: validates the shipped data set of a program folder.
#include "DataChecker.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: check-data PROGRAM_FOLDER\n");
        return 2;
    }
    sonorith::DataChecker checker(argv[1]);
    const auto problems = checker.Check();
    for (const auto& p : problems)
        std::printf("check-data: %s\n", p.c_str());
    std::printf("check-data: %s; %zu problem(s)\n", checker.Summary().c_str(), problems.size());
    return problems.empty() ? 0 : 1;
}
