// A log-in's exercise step as a process of its own, so a test can kill it at
// any moment: says "ready" on stdout, installs or upgrades the exercise
// (always answering Yes to the upgrade question), says "done".
#include "core/app/ExerciseCopy.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <program folder> <user folder> <exercise>\n", argv[0]);
        return 2;
    }
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    std::string error;
    const auto result = sonorith::InstallExercise(
        argv[1], argv[2], argv[3], [] { return true; }, &error);
    if (result == sonorith::ExerciseInstall::Failed || result == sonorith::ExerciseInstall::SourceMissing) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::fputs("done\n", stdout);
    return 0;
}
