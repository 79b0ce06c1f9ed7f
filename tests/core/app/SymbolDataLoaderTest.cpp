#include "core/app/SymbolDataLoader.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace sonorith;

namespace {

TEST(SymbolDataLoader, CollectsBothFilesAfterTheEntriesAlreadyThere)
{
    test::TempProgramFolder folder;
    folder.write("IPA.data", "ship~FIp\nsheep~Fip\nSHIP~XXX\n");
    folder.write("APA.data", "ship~sh4p\r\nthe~dhE\r\n");

    // GIVEN maps that already hold a word, WHEN the files are collected,
    // THEN the first entry of a word still wins, in the map and in the file.
    TranscriptionMap ipa { { "Sheep", "kept" } };
    TranscriptionMap apa;
    SymbolDataLoader loader;
    loader.Start(folder.file("IPA.data"), folder.file("APA.data"));
    EXPECT_TRUE(loader.Pending());
    loader.CollectInto(ipa, apa);
    EXPECT_FALSE(loader.Pending());
    EXPECT_EQ(ipa, (TranscriptionMap { { "Sheep", "kept" }, { "ship", "FIp" } }));
    EXPECT_EQ(apa, (TranscriptionMap { { "ship", "sh4p" }, { "the", "dhE" } }));

    // Collecting again, with nothing started, changes nothing.
    apa.clear();
    loader.CollectInto(ipa, apa);
    EXPECT_TRUE(apa.empty());
}

TEST(SymbolDataLoader, UnreadableFileLeavesItsMapAsItWas)
{
    test::TempProgramFolder folder;
    folder.write("APA.data", "the~dhE\n");
    TranscriptionMap ipa { { "a", "b" } };
    TranscriptionMap apa;
    SymbolDataLoader loader;
    loader.Start(folder.file("missing/IPA.data"), folder.file("APA.data"));
    loader.CollectInto(ipa, apa);
    EXPECT_EQ(ipa, (TranscriptionMap { { "a", "b" } }));
    EXPECT_EQ(apa.at("THE"), "dhE");
}

TEST(SymbolDataLoader, AStartWhileALoadIsPendingChangesNothing)
{
    test::TempProgramFolder folder;
    folder.write("first/IPA.data", "one~1\n");
    folder.write("second/IPA.data", "two~2\n");
    SymbolDataLoader loader;
    loader.Start(folder.file("first/IPA.data"), folder.file("first/APA.data"));
    loader.Start(folder.file("second/IPA.data"), folder.file("second/APA.data"));
    TranscriptionMap ipa, apa;
    loader.CollectInto(ipa, apa);
    EXPECT_EQ(ipa, (TranscriptionMap { { "one", "1" } }));

    // Once collected, a new start reads again.
    loader.Start(folder.file("second/IPA.data"), folder.file("second/APA.data"));
    loader.CollectInto(ipa, apa);
    EXPECT_EQ(ipa, (TranscriptionMap { { "one", "1" }, { "two", "2" } }));
}

} // namespace
