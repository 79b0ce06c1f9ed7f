#include "gui/widgets/PlayWordsThread.h"

#include "gui/widgets/WordsListBox.h"

namespace {

// The list as a run sees it: reads from what the list last showed, plays and
// shows words through the list's thread-safe calls.
class RunList : public sonorith::PlayWordsList {
public:
    explicit RunList(TWordsListBox& list)
        : m_list(list)
    {
    }

    bool IsPlayingWords() const override { return m_list.IsPlayingWords(); }
    std::string GetCurrentFormat() const override { return View()->format; }
    std::vector<std::string> GetVowelConsonantSound() const override { return View()->soundKeys; }
    int GetNumSoundRepeating() const override { return m_list.GetNumSoundRepeating(); }
    int GetNumRepeating() const override { return m_list.GetNumRepeating(); }
    int GetInterval() const override { return m_list.GetInterval(); }
    int GetCount() const override
    {
        const auto view = View();
        return view->texts ? int(view->texts->size()) : 0;
    }
    std::string GetItemText(int row) const override
    {
        const auto view = View();
        if (!view->texts || row < 0 || std::size_t(row) >= view->texts->size())
            return {};
        return (*view->texts)[std::size_t(row)];
    }
    int GetItemIndex() const override { return View()->itemIndex; }
    bool IsSelected(int row) const override
    {
        const auto view = View();
        return row >= 0 && std::size_t(row) < view->selected.size() && view->selected[std::size_t(row)];
    }
    void ShowPlayedWord(int row, const std::string& itemText) override
    {
        m_list.ShowPlayedWord(row, itemText);
    }
    bool PlayWord(const std::string& text) override
    {
        m_list.PlayWord(text, false);
        return !m_list.GetPlayedWordPath().empty();
    }
    void PlayParts(const std::string& itemText) override { m_list.PlayParts(itemText); }

private:
    std::shared_ptr<const TWordsListBox::RunView> View() const
    {
        auto view = m_list.GetRunView();
        return view ? view : std::make_shared<const TWordsListBox::RunView>();
    }

    TWordsListBox& m_list;
};

} // namespace

TPlayWordsThread::TPlayWordsThread(bool createSuspended)
{
    if (!createSuspended)
        Resume();
}

TPlayWordsThread::~TPlayWordsThread()
{
    RequestStop();
    wait();
}

void TPlayWordsThread::Resume()
{
    if (!isRunning() && !isFinished())
        start(QThread::LowPriority);
}

void TPlayWordsThread::RequestStop()
{
    m_pause.RequestStop();
}

void TPlayWordsThread::Wait()
{
    wait();
}

void TPlayWordsThread::Execute()
{
    if (!m_list)
        return;
    RunList list(*m_list);
    sonorith::PlayWordsWalk walk(list, m_pause);
    walk.SetPlayType(m_play_type);
    walk.SetRandomOrder(m_random);
    if (m_random_source)
        walk.SetRandomSource(m_random_source);
    walk.Run();
}

void TPlayWordsThread::Register()
{
    TWordsListBox::SetAutoPlayFactory([](TWordsListBox& list, int playType, bool random) {
        auto thread = std::make_unique<TPlayWordsThread>(true);
        thread->SetPlayingWordsRandomly(random);
        thread->SetPlayType(playType);
        thread->SetListBox(&list);
        thread->Resume();
        return std::unique_ptr<AutoPlayRun>(std::move(thread));
    });
}
