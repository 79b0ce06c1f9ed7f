// The word list's side of automatic playing: the playing flag, the play type,
// and the replacement of a run, which must have ended before the next starts.
#include "gui/widgets/WordsListBox.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Stands for the playing thread: records what the list asks of it.
class RecordingRun : public AutoPlayRun {
public:
    RecordingRun(std::vector<std::string>& log, int id)
        : m_log(log)
        , m_id(std::to_string(id))
    {
    }
    ~RecordingRun() override { m_log.push_back("released " + m_id); }
    void RequestStop() override { m_log.push_back("stop " + m_id); }
    void Wait() override { m_log.push_back("ended " + m_id); }

private:
    std::vector<std::string>& m_log;
    std::string m_id;
};

} // namespace

TEST(AutoPlayControl, ARunIsStoppedAndEndedBeforeTheNextStarts)
{
    std::vector<std::string> log;
    int runs = 0;
    TWordsListBox::SetAutoPlayFactory([&](TWordsListBox& list, int type, bool random) {
        ++runs;
        log.push_back("start " + std::to_string(runs) + " type " + std::to_string(type) + (random ? " random" : "")
            + (list.IsPlayingWords() ? " playing" : ""));
        return std::make_unique<RecordingRun>(log, runs);
    });
    {
        TWordsListBox list;
        list.SetPlayingWordsRandomly(true);
        EXPECT_FALSE(list.IsPlayingWords());

        list.StartPlayingWords(1);
        EXPECT_TRUE(list.IsPlayingWords());
        EXPECT_EQ(list.GetPlayType(), 1);

        // Replacing keeps the flag: the old run needs its own stop request.
        list.SetPlayingWordsRandomly(false);
        list.PlayWordsAutomatically(3);
        EXPECT_TRUE(list.IsPlayingWords());
        EXPECT_EQ(list.GetPlayType(), 3);

        list.SetHighlightIndex(4);
        list.StopPlayingWords();
        EXPECT_FALSE(list.IsPlayingWords());
        EXPECT_EQ(list.GetHighlightIndex(), -1);
    }
    TWordsListBox::SetAutoPlayFactory({});
    EXPECT_EQ(log,
        (std::vector<std::string> { "start 1 type 1 random playing", "stop 1", "ended 1", "released 1",
            "start 2 type 3 playing", "stop 2", "ended 2", "released 2" }));
}
