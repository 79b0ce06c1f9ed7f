// The word list's side of automatic playing: the playing flag, the play type,
// and the replacement of a run, which is asked to stop and handed to the next
// run to wait for: the list itself waits for a run only when it goes.
#include "gui/widgets/WordsListBox.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Stands for the playing thread: records what the list asks of it.
class RecordingRun : public AutoPlayRun {
public:
    RecordingRun(std::vector<std::string>& log, int id, std::unique_ptr<AutoPlayRun> previous)
        : m_log(log)
        , m_id(std::to_string(id))
        , m_previous(std::move(previous))
    {
    }
    ~RecordingRun() override
    {
        m_log.push_back("released " + m_id);
        m_previous.reset();
    }
    void RequestStop() override { m_log.push_back("stop " + m_id); }
    void Wait() override { m_log.push_back("ended " + m_id); }

private:
    std::vector<std::string>& m_log;
    std::string m_id;
    std::unique_ptr<AutoPlayRun> m_previous;
};

} // namespace

TEST(AutoPlayControl, AReplacedRunIsStoppedAndHandedToTheNextWithoutWaiting)
{
    std::vector<std::string> log;
    int runs = 0;
    TWordsListBox::SetAutoPlayFactory(
        [&](TWordsListBox& list, int type, bool random, std::unique_ptr<AutoPlayRun> previous) {
            ++runs;
            log.push_back("start " + std::to_string(runs) + " type " + std::to_string(type)
                + (random ? " random" : "") + (list.IsPlayingWords() ? " playing" : "")
                + (previous ? " after one" : ""));
            return std::make_unique<RecordingRun>(log, runs, std::move(previous));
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
        (std::vector<std::string> { "start 1 type 1 random playing", "stop 1", "start 2 type 3 playing after one",
            // The stop button asks the run to end; the list's going waits.
            "stop 2", "stop 2", "ended 2", "released 2", "released 1" }));
}
