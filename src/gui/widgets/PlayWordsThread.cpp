/*
 * Runs the automatic playing of one word list on a low-priority QThread. Register installs a
 * factory on TWordsListBox that builds a suspended thread, sets it up, hands it the run it
 * replaces and starts it. Execute first waits for that earlier run, then wraps the list in RunList
 * and drives a PlayWordsWalk over it. RunList reads the list's last shown snapshot and raises the
 * shared m_sounding flag while a sound of its own plays, so RequestStop, called from another
 * thread, can cut that sound as well as set the pause's stop. The destructor stops and joins the
 * run.
 */
#include "gui/widgets/PlayWordsThread.h"

#include "gui/widgets/WordsListBox.h"

namespace {

// The list as a run sees it: reads from what the list last showed, plays and
// shows words through the list's thread-safe calls.
class RunList : public sonorith::PlayWordsList {
public:
    RunList(TWordsListBox& list, sonorith::PlayWordsPause& pause, std::atomic<bool>& sounding)
        : m_list(list)
        , m_pause(pause)
        , m_sounding(sounding)
    {
    }

    bool IsPlayingWords() const override { return m_list.IsPlayingWords(); }
    // View never returns null, so when the list has no snapshot these read the fields of an empty
    // RunView.
    std::string GetCurrentFormat() const override { return View()->format; }
    std::vector<std::string> GetVowelConsonantSound() const override { return View()->soundKeys; }
    int GetNumSoundRepeating() const override { return m_list.GetNumSoundRepeating(); }
    int GetNumRepeating() const override { return m_list.GetNumRepeating(); }
    int GetInterval() const override { return m_list.GetInterval(); }
    int GetCount() const override
    {
        // The size check and the read use the same snapshot, so a snapshot swapped in between
        // cannot invalidate the index.
        const auto view = View();
        return view->texts ? int(view->texts->size()) : 0;
    }
    std::string GetItemText(int row) const override
    {
        const auto view = View();
        // A row outside the texts, or no texts at all, gives an empty string: with 3 texts, row 3
        // gives "".
        if (!view->texts || row < 0 || std::size_t(row) >= view->texts->size())
            return {};
        return (*view->texts)[std::size_t(row)];
    }
    int GetItemIndex() const override { return View()->itemIndex; }
    bool IsSelected(int row) const override
    {
        const auto view = View();
        // The selection vector may be shorter than the texts; rows past its end count as not
        // selected.
        return row >= 0 && std::size_t(row) < view->selected.size() && view->selected[std::size_t(row)];
    }
    void ShowPlayedWord(int row, const std::string& itemText) override
    {
        // Once a stop is requested, no further word is shown.
        if (!m_pause.StopRequested())
            m_list.ShowPlayedWord(row, itemText);
    }
    bool PlayWord(const std::string& text) override
    {
        // The flag is raised before the stop check, so a RequestStop that comes after the check
        // sees it and cuts the sound; the destructor lowers it on every return.
        Sounding sounding(m_sounding);
        if (m_pause.StopRequested())
            return false;
        m_list.PlayWord(text, false);
        // Playing counts as done only if the list recorded a path for the played word.
        return !m_list.GetPlayedWordPath().empty();
    }
    void PlayParts(const std::string& itemText) override
    {
        Sounding sounding(m_sounding);
        // The waits between parts go through the run's pause object, the same one RequestStop
        // signals.
        m_list.PlayParts(itemText, [this](std::chrono::milliseconds time) { return m_pause.Wait(time); });
    }

private:
    // Marks the run as playing a sound of its own, which a stop request cuts.
    struct Sounding {
        // Raises the flag for the lifetime of the object.
        explicit Sounding(std::atomic<bool>& flag)
            : m_flag(flag)
        {
            m_flag = true;
        }
        ~Sounding() { m_flag = false; }
        std::atomic<bool>& m_flag;
    };

    std::shared_ptr<const TWordsListBox::RunView> View() const
    {
        // Falls back to an empty snapshot when the list gives none.
        auto view = m_list.GetRunView();
        return view ? view : std::make_shared<const TWordsListBox::RunView>();
    }

    TWordsListBox& m_list;
    sonorith::PlayWordsPause& m_pause;
    std::atomic<bool>& m_sounding;
};

} // namespace

TPlayWordsThread::TPlayWordsThread(bool createSuspended)
{
    // A thread not created suspended starts at once.
    if (!createSuspended)
        Resume();
}

TPlayWordsThread::~TPlayWordsThread()
{
    // A QThread must not be destroyed while its run is still going, so the run is told to stop and
    // then joined.
    RequestStop();
    wait();
}

void TPlayWordsThread::Resume()
{
    // A thread starts at most once; a finished one is not started again.
    if (!isRunning() && !isFinished())
        start(QThread::LowPriority);
}

void TPlayWordsThread::RequestStop()
{
    // The stop flag is set before the sound is cut, so a PlayWord that has not reached its check
    // yet returns without playing.
    m_pause.RequestStop();
    // A word or part of this run still sounding would hold the run (and the
    // run that replaces it) for the rest of the sound.
    if (m_sounding && m_list)
        m_list->StopRunSound();
}

void TPlayWordsThread::Wait()
{
    wait();
}

void TPlayWordsThread::Execute()
{
    // The earlier run is awaited on this thread, not the GUI thread, and before anything plays, so
    // two runs never sound at once.
    if (m_previous) {
        m_previous->Wait();
        m_previous.reset();
    }
    // Nothing is played without a list, or if a stop came while the earlier run was awaited.
    if (!m_list || m_pause.StopRequested())
        return;
    RunList list(*m_list, m_pause, m_sounding);
    sonorith::PlayWordsWalk walk(list, m_pause);
    walk.SetPlayType(m_play_type);
    walk.SetRandomOrder(m_random);
    // Without a source of its own, the walk keeps its default one.
    if (m_random_source)
        walk.SetRandomSource(m_random_source);
    walk.Run();
}

void TPlayWordsThread::Register()
{
    TWordsListBox::SetAutoPlayFactory([](TWordsListBox& list, int playType, bool random,
                                          std::unique_ptr<AutoPlayRun> previous) {
        // Created suspended so that every setter applies before run starts; Resume then starts it.
        auto thread = std::make_unique<TPlayWordsThread>(true);
        thread->SetPlayingWordsRandomly(random);
        thread->SetPlayType(playType);
        thread->SetListBox(&list);
        thread->SetPrevious(std::move(previous));
        thread->Resume();
        return std::unique_ptr<AutoPlayRun>(std::move(thread));
    });
}
