/*
 * A list view over a word list (m_list), whose rows reach Qt through WordsListModel. Every change
 * to the rows goes through RowsChanged: it resets the model, copies the list's selection and
 * current item into the view, and publishes a RunView snapshot. The user's selection flows back
 * the other way through ViewSelectionChanged, and m_syncing stops the two paths from echoing each
 * other. Sounds are looked up by file name in the play folders, with a download as the fallback.
 * Automatic playing runs are made by one shared factory; each new run is handed the run it
 * replaces.
 */
#include "gui/widgets/WordsListBox.h"

#include "core/audio/WordBreaks.h"
#include "core/platform/HttpDownloader.h"
#include "core/platform/Paths.h"
#include "core/platform/SoundPlayer.h"
#include "core/platform/TextFile.h"
#include "core/wordlist/ItemRuns.h"
#include "core/wordlist/Markup.h"
#include "core/wordlist/SoundFolderIndex.h"
#include "core/wordlist/SoundSources.h"
#include "gui/Color.h"
#include "gui/Messages.h"
#include "gui/widgets/WordsListDelegate.h"

#include <QAbstractListModel>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <algorithm>
#include <thread>

// The rows of a WordList as a Qt list model. It owns nothing: the view is
// told to reset whenever the list's rows changed, and every read is
// range-checked, so a view that has not caught up yet cannot read past them.
class WordsListModel : public QAbstractListModel {
public:
    // The items are held by reference, not copied, so each call reads whatever the list holds at
    // that moment.
    WordsListModel(const sonorith::WordItems& items, QObject* parent)
        : QAbstractListModel(parent)
        , m_items(items)
    {
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        // The list is flat: only the invisible root has rows, and any valid parent has none.
        return parent.isValid() ? 0 : int(m_items.Count());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        // Rows outside the list's current count give an empty value, so a view that is still
        // painting after a change cannot read past the end.
        if (!index.isValid() || index.row() < 0 || std::size_t(index.row()) >= m_items.Count())
            return {};
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole || role == Qt::AccessibleTextRole) {
            // Word lists are 8-bit text; Latin-1 keeps every byte.
            const std::string& text = m_items.Row(std::size_t(index.row())).text;
            // Each byte maps to the code point of the same value, for example byte 0xE9 becomes
            // U+00E9, so no text is lost or rejected as invalid.
            return QString::fromLatin1(text.data(), qsizetype(text.size()));
        }
        return {};
    }

    void Reset()
    {
        // Nothing changes between begin and end: the list has already changed in place, and the
        // reset only makes the view drop its cached rows and indexes.
        beginResetModel();
        endResetModel();
    }

private:
    const sonorith::WordItems& m_items;
};

const std::string& TWordsListBox::HIDDEN_SYM_STR = sonorith::WordItems::HIDDEN_SYM_STR;

TWordsListBox::TWordsListBox(QWidget* parent, const QString& name)
    : QListView(parent)
{
    const auto defaults = sonorith::DefaultWordColors();
    // The defaults are kept here as QColor; the row state source converts them back with ToBgr
    // each time a row is painted.
    std::transform(defaults.begin(), defaults.end(), m_colors.begin(), sonorith::bgr);
    setObjectName(name);
    m_model = new WordsListModel(m_list.Items(), this);
    setModel(m_model);
    // Every row has the same height, which keeps long lists quick to lay out.
    setUniformItemSizes(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    auto* delegate = new WordsListDelegate(this);
    // The delegate asks for this state for every row it paints, so a new color, highlight or
    // search pattern shows at the next repaint without the rows being rebuilt.
    delegate->SetRowStateSource([this](int row) {
        sonorith::WordRowState state;
        std::transform(m_colors.begin(), m_colors.end(), state.colors.begin(), sonorith::ToBgr);
        state.selected = IsSelected(row);
        state.highlighted = row == m_highlight_index;
        state.searchPattern = GetSearchPattern();
        state.highlightSearchPattern = m_highlight_search_pattern;
        return state;
    });
    setItemDelegate(delegate);
    m_list.Subject().SetNotifyContext(this);
    // Changes the list makes to its own rows, for example while loading a file, resync the view
    // the same way the box's own mutators do.
    m_list.SetChangedHook([this] { RowsChanged(); });
    m_list.SetErrorReporter(
        [this](const std::string& entry) { sonorith::ShowErrorBox(this, QString::fromLatin1(entry.c_str())); });
    m_list.SetPlayHook([this](const std::string& itemText) { PlayWord(itemText, true); });
    // Both a selection change and a focus move are copied back into the list's items.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { ViewSelectionChanged(); });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { ViewSelectionChanged(); });
}

TWordsListBox::~TWordsListBox()
{
    // The run is stopped and waited for before the hooks are cleared, so its thread is finished
    // with the box before teardown continues.
    StopAutoPlayRun();
    // The hooks point into this object; nothing may call them while the
    // members go.
    m_list.SetChangedHook({});
    m_list.SetErrorReporter({});
    m_list.SetPlayHook({});
}

void TWordsListBox::RowsChanged()
{
    const bool wasSyncing = m_syncing;
    // While this is true, the select and setCurrentIndex calls below fire signals that
    // ViewSelectionChanged ignores; otherwise it would write the half-synced view back into the
    // list. The old value is restored, so nested calls keep the outer state.
    m_syncing = true;
    m_model->Reset();
    const sonorith::WordItems& items = m_list.Items();
    QItemSelection selection;
    // Example: rows 2 and 3 selected with item index 3 gives the view the selection {2, 3}, focus
    // on row 3, and a scroll to row 3.
    for (std::size_t r = 0; r < items.Count(); ++r) {
        if (items.Row(r).selected) {
            const QModelIndex index = m_model->index(int(r));
            selection.select(index, index);
        }
    }
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    const int current = items.GetItemIndex();
    // NoUpdate moves the focus without touching the selection just set.
    selectionModel()->setCurrentIndex(current >= 0 ? m_model->index(current) : QModelIndex(),
                                      QItemSelectionModel::NoUpdate);
    if (current >= 0)
        scrollTo(m_model->index(current));
    m_syncing = wasSyncing;
    PublishRunView();
}

void TWordsListBox::PublishRunView()
{
    const sonorith::WordItems& items = m_list.Items();
    // A new snapshot is built each time and swapped in whole, so a reader holding the old one
    // keeps a consistent copy for as long as it needs it.
    auto view = std::make_shared<RunView>();
    std::shared_ptr<const RunView> previous = GetRunView();
    std::vector<std::string> texts(items.Count());
    for (std::size_t r = 0; r < items.Count(); ++r)
        texts[r] = items.Row(r).text;
    // A selection change keeps the texts: share them.
    if (previous && previous->texts && *previous->texts == texts)
        view->texts = previous->texts;
    else
        view->texts = std::make_shared<const std::vector<std::string>>(std::move(texts));
    view->selected.resize(items.Count());
    for (std::size_t r = 0; r < items.Count(); ++r)
        view->selected[r] = items.Row(r).selected;
    view->itemIndex = items.GetItemIndex();
    view->format = m_list.GetCurrentFormat();
    view->soundKeys = items.GetVowelConsonantSound();
    // Only the pointer swap is done under the lock; the snapshot is built outside it.
    std::lock_guard<std::mutex> lock(m_played_mutex);
    m_run_view = std::move(view);
}

std::shared_ptr<const TWordsListBox::RunView> TWordsListBox::GetRunView() const
{
    std::lock_guard<std::mutex> lock(m_played_mutex);
    return m_run_view;
}

void TWordsListBox::ShowPlayedWord(int row, const std::string& itemText)
{
    // The played path is noted at once. The row is marked later by a queued call on the box's
    // thread, and only if playing is still on and that row still holds the same text: if row 4 was
    // removed meanwhile and another word now sits there, nothing is marked.
    SetCurrentPlayedWord(itemText);
    QMetaObject::invokeMethod(
        this,
        [this, row, itemText] {
            if (!m_playing || row < 0 || row >= GetCount() || GetItemText(row) != itemText)
                return;
            SetItemIndex(row);
            SetHighlightIndex(row);
        },
        Qt::QueuedConnection);
}

void TWordsListBox::ViewSelectionChanged()
{
    // Selection signals raised by RowsChanged's own syncing are ignored here.
    if (m_syncing)
        return;
    sonorith::WordItems& items = m_list.Items();
    // Every row's flag is rewritten from the view, not only the rows that changed.
    for (int r = 0; r < int(items.Count()); ++r)
        items.SetSelected(r, selectionModel()->isRowSelected(r, QModelIndex()));
    // The item index is the focused row; in a single-selection list a
    // focused row that is not selected is no item.
    const QModelIndex current = selectionModel()->currentIndex();
    int row = current.isValid() ? current.row() : -1;
    // Example: in single-selection mode, Ctrl-clicking the selected row 2 leaves the focus on row
    // 2 with nothing selected, so the item index becomes -1.
    if (row >= 0 && !items.GetMultiSelect() && !items.IsSelected(row))
        row = -1;
    items.SetCurrentRow(row);
    PublishRunView();
}

void TWordsListBox::SetServerSocket(QTcpServer* server, int maxClients)
{
    // Only the pointer is kept; the box does not own the server.
    m_server_socket = server;
    m_max_clients = maxClients;
}

void TWordsListBox::SendClientCommand(const std::string& text)
{
    if (!m_server_socket)
        return;
    // Accepted connections are children of their server, in the order they
    // came.
    const QList<QTcpSocket*> clients = m_server_socket->findChildren<QTcpSocket*>(Qt::FindDirectChildrenOnly);
    // At most maxClients connections are written to, counted from the first child, and only those
    // still connected receive the text.
    for (int i = 0; i < clients.size() && i < m_max_clients; ++i) {
        if (clients[i]->state() == QAbstractSocket::ConnectedState)
            clients[i]->write(text.data(), qint64(text.size()));
    }
}

void TWordsListBox::SetUserInformation(const std::string& programFolder, const std::string& userName)
{
    m_list.SetUserInformation(programFolder, userName);
}

void TWordsListBox::SetColor(int slot, const QColor& color)
{
    // An out-of-range slot is ignored here, and GetColor returns an invalid QColor for one.
    if (slot < 0 || slot >= int(m_colors.size()))
        return;
    m_colors[std::size_t(slot)] = color;
    viewport()->update();
}

QColor TWordsListBox::GetColor(int slot) const
{
    if (slot < 0 || slot >= int(m_colors.size()))
        return {};
    return m_colors[std::size_t(slot)];
}

void TWordsListBox::SetHighlightIndex(int row)
{
    m_highlight_index = row;
    // The delegate reads the highlight through the row state source, so a repaint is all that is
    // needed.
    viewport()->update();
}

void TWordsListBox::SetHighlightSearchPattern(bool highlight)
{
    m_highlight_search_pattern = highlight;
    viewport()->update();
}

bool TWordsListBox::IsHiddenRow(int row) const
{
    const std::string text = GetItemText(row);
    // A row is hidden when its text starts with '|' and contains '_': "|ab_c" is hidden, while
    // "ab_c" and "|abc" are not.
    return !text.empty() && text[0] == '|' && text.find('_') != std::string::npos;
}

void TWordsListBox::SetItemIndex(int row)
{
    // Each mutator below changes the items and then calls RowsChanged, so the view follows the
    // change.
    m_list.Items().SetItemIndex(row);
    RowsChanged();
}

void TWordsListBox::SetSelected(int row, bool selected)
{
    m_list.Items().SetSelected(row, selected);
    RowsChanged();
}

void TWordsListBox::SetMultiSelect(bool multi)
{
    m_list.Items().SetMultiSelect(multi);
    // Only the view's selection mode changes; the rows are not resynced.
    setSelectionMode(multi ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void TWordsListBox::SetSorted(bool sorted)
{
    m_list.Items().SetSorted(sorted);
    RowsChanged();
}

void TWordsListBox::Clear()
{
    m_list.Items().Clear();
    RowsChanged();
}

bool TWordsListBox::AddWord(const std::string& word, const std::string& note, bool grouped, bool allWords)
{
    const bool added = m_list.Items().AddWord(word, note, grouped, allWords);
    RowsChanged();
    return added;
}

void TWordsListBox::SaveData(const std::string& path)
{
    std::string error;
    // An error box appears only when the call fails and also gives a message; a silent failure
    // shows nothing.
    if (!m_list.SaveData(path, &error) && !error.empty())
        sonorith::ShowErrorBox(this, QString::fromLocal8Bit(error.c_str()));
}

void TWordsListBox::DeleteInsertWords()
{
    std::string error;
    if (!m_list.DeleteInsertWords(&error) && !error.empty())
        sonorith::ShowErrorBox(this, QString::fromLocal8Bit(error.c_str()));
}

void TWordsListBox::EnableAllWords()
{
    std::string error;
    if (!m_list.EnableAllWords(&error) && !error.empty())
        sonorith::ShowErrorBox(this, QString::fromLocal8Bit(error.c_str()));
}

void TWordsListBox::DisableAllWords()
{
    std::string error;
    if (!m_list.DisableAllWords(&error) && !error.empty())
        sonorith::ShowErrorBox(this, QString::fromLocal8Bit(error.c_str()));
}

void TWordsListBox::DeleteWordByIndex(int row)
{
    m_list.Items().DeleteWordByIndex(row);
    RowsChanged();
}

void TWordsListBox::DeleteItem(int row)
{
    // The view is resynced only when the list reports that a row really was deleted, and MoveItem
    // does the same for a move.
    if (m_list.Items().DeleteRow(row))
        RowsChanged();
}

void TWordsListBox::MoveItem(int from, int to)
{
    if (m_list.Items().MoveRow(from, to))
        RowsChanged();
}

std::string TWordsListBox::ListWords(const std::string& file, const std::string& format, bool grouped, bool play)
{
    return m_list.ListWords(file, format, grouped, play);
}

// The trailing flag is accepted but not used, and the flags ignored by the listing calls below are
// not used either.
int TWordsListBox::CountWords(const std::string& file, const std::string& format, bool)
{
    return m_list.CountWords(file, format);
}

void TWordsListBox::ListWordsByAlphabet(const std::string& letter, bool, bool grouped, bool)
{
    m_list.ListWordsByAlphabet(letter, grouped);
}

void TWordsListBox::ListDirectoryWords(const std::string& pattern, bool, bool grouped, bool, const QDate& today)
{
    m_list.ListDirectoryWords(pattern, grouped, today);
}

void TWordsListBox::ListDirectoryFiles(const std::string& pattern,
    const std::vector<sonorith::SoundFile>& files, bool grouped, const QDate& today)
{
    m_list.ListDirectoryFiles(pattern, files, grouped, today);
}

void TWordsListBox::ApplyLetterFiles(const std::string& letter, const std::vector<sonorith::SoundFile>& files,
                                     bool grouped)
{
    m_list.ApplyLetterFiles(letter, files, grouped);
}

std::string TWordsListBox::PreGroup()
{
    return m_list.PreGroup();
}

std::string TWordsListBox::NxtGroup()
{
    return m_list.NxtGroup();
}

std::string TWordsListBox::LastGroup()
{
    return m_list.LastGroup();
}

void TWordsListBox::GroupWords(bool grouped)
{
    // Reloads the current file with an empty format and the given grouping; the final argument is
    // the same play flag that ListWords passes on.
    m_list.ListWords(m_list.GetCurrentFile(), std::string(), grouped, true);
}

namespace {

AutoPlayFactory& TheAutoPlayFactory()
{
    // One factory is shared by every box and made on first use.
    static AutoPlayFactory factory;
    return factory;
}

} // namespace

void TWordsListBox::SetSoundsDirectories(const std::vector<std::string>& folders)
{
    m_list.SetSoundsDirectories(folders);
    std::lock_guard<std::mutex> lock(m_played_mutex);
    // A copy is kept under the mutex, so the automatic playing's thread can read the folders while
    // the GUI thread replaces them.
    m_play_folders = folders;
}

std::vector<std::string> TWordsListBox::PlayFolders() const
{
    std::lock_guard<std::mutex> lock(m_played_mutex);
    return m_play_folders;
}

std::string TWordsListBox::GetPlayedWordPath() const
{
    std::lock_guard<std::mutex> lock(m_played_mutex);
    return m_played_word_path;
}

std::string TWordsListBox::SoundFileName(const std::string& itemText)
{
    // Examples: "cat" becomes "cat.wav", and "cat.wav" stays as it is. A text holding both '_' and
    // '.', such as "a_b.c", becomes FramedWord of that text plus ".wav".
    if (itemText.find('_') != std::string::npos && itemText.find('.') != std::string::npos)
        return sonorith::FramedWord(itemText) + ".wav";
    if (itemText.find(".wav") == std::string::npos)
        return itemText + ".wav";
    return itemText;
}

namespace {

// The recording `name` in a sound folder, without regard to case; empty when
// the folder does not hold it. A name that could leave its folder finds
// nothing.
std::string RecordingIn(const std::string& folder, const std::string& name)
{
    // An unsafe name is refused before any lookup, and the found path must also lie inside the
    // folder.
    if (!sonorith::IsSafePathComponent(name))
        return {};
    const std::string path = sonorith::SoundFolderIndex::Shared().Find(folder, name);
    if (path.empty() || !sonorith::IsInsideFolder(folder, path))
        return {};
    return path;
}

} // namespace

std::string TWordsListBox::PlayWord(const std::string& itemText, bool asynchronous)
{
    const std::string name = SoundFileName(itemText);
    {
        std::lock_guard<std::mutex> lock(m_played_mutex);
        // The path is cleared first, so when no folder holds the word it stays empty instead of
        // naming the previous word.
        m_played_word_path.clear();
    }
    // Folders are tried in order, and the first that holds the recording wins.
    for (const std::string& folder : PlayFolders()) {
        const std::string path = RecordingIn(folder, name);
        if (path.empty())
            continue;
        // The word's value is read on the GUI thread only, where the rows
        // change; the automatic playing does not use it.
        std::string value;
        if (QThread::currentThread() == thread()) {
            const auto& values = m_list.Items().WordValues();
            // Word values are keyed by the sound file name, such as "cat.wav", not by the row
            // text.
            const auto it = values.find(name);
            if (it != values.end())
                value = it->second;
        }
        {
            std::lock_guard<std::mutex> lock(m_played_mutex);
            m_played_word_path = path;
        }
        // With no player the path is still noted, but nothing plays.
        if (m_sound_player) {
            if (asynchronous)
                m_sound_player->Play(path);
            else
                m_sound_player->PlaySync(path);
        }
        return value;
    }

    // The downloader waits for its transfer on the thread that owns it; the
    // automatic playing's thread plays only what is already there.
    const std::string programFolder = GetProgramFolder();
    if (!m_file_downloader || programFolder.empty() || !sonorith::IsSafePathComponent(name)
        || QThread::currentThread() != m_file_downloader->thread())
        return {};
    // The parent folder is made before its child.
    const std::string samples = sonorith::JoinPath(programFolder, "Sounds\\Samples");
    sonorith::CreateFolder(sonorith::JoinPath(programFolder, "Sounds"));
    sonorith::CreateFolder(samples);
    const std::string target = sonorith::JoinPath(samples, name);
    // Once the transfer returns, the file plays only if it now exists, and always asynchronously
    // whatever the flag says; no value is returned.
    m_file_downloader->Read(sonorith::HttpDownloader::WordAudioUrl(sonorith::SiteRoot(), name), target);
    if (m_sound_player && sonorith::FileExists(target))
        m_sound_player->Play(target);
    return {};
}

std::string TWordsListBox::GetSoundFileName(const std::string& itemText)
{
    // The same search as PlayWord without playing: it clears the played path and never sets it.
    const std::string name = SoundFileName(itemText);
    {
        std::lock_guard<std::mutex> lock(m_played_mutex);
        m_played_word_path.clear();
    }
    for (const std::string& folder : PlayFolders()) {
        const std::string path = RecordingIn(folder, name);
        if (!path.empty())
            return path;
    }
    return {};
}

void TWordsListBox::PlayParts(const std::string& itemText, const PartsWait& runWait)
{
    if (!m_play_parts)
        return;
    using namespace std::chrono_literals;
    // False when the playing was stopped meanwhile: the parts left are skipped.
    const auto wait = [this, &runWait](std::chrono::milliseconds time) {
        // A test wait set in m_wait comes first, then the run's own wait, then a plain sleep. Each
        // returns whether playing is still on.
        if (m_wait)
            m_wait(time);
        else if (runWait)
            return runWait(time) && m_playing;
        else
            std::this_thread::sleep_for(time);
        return bool(m_playing);
    };
    const std::string name = SoundFileName(itemText);
    std::string breakName = name;
    if (breakName.size() >= 3)
        breakName.replace(breakName.size() - 3, 3, "brk");
    const bool breakNameSafe = sonorith::IsSafePathComponent(breakName);
    const std::string userPath = GetUserPathInfo();
    const std::string breakFile = sonorith::JoinPath(userPath, breakName);

    bool going = true;
    for (const std::string& folder : PlayFolders()) {
        // Positions in samples of the recording; 64 bits, and never before
        // its start.
        sonorith::WordBreakPair breaks;
        if (breakNameSafe && !userPath.empty())
            breaks = sonorith::ReadBreakFile(breakFile);
        const std::int64_t first = breaks.first;
        const std::int64_t second = breaks.second;
        const std::string path = RecordingIn(folder, name);
        if (path.empty())
            continue;
        // The parts cut whatever plays; a file that cannot be read plays no
        // part.
        if (m_sound_player)
            m_sound_player->Stop();
        const bool opened = m_sound_player && sonorith::IsRegularFileToRead(path);
        if (!opened)
            continue;
        // Once playing stops, later folders still stop the player, but they play nothing.
        going = going && m_playing;
        // The recording plays as three ranges, [0, first), [first, second) and [second, end), each
        // followed by a one-second wait. Example: breaks 4000 and 9000 play 0–4000, 4000–9000 and
        // 9000–end. When both breaks are 0, none of the three ranges plays.
        if (going && first != 0) {
            m_sound_player->PlayRange(path, 0, first);
            going = wait(1000ms);
        }
        if (going && first != second) {
            m_sound_player->PlayRange(path, first, second);
            going = wait(1000ms);
        }
        if (going && second != 0) {
            m_sound_player->PlayRange(path, second, -1);
            going = wait(1000ms);
        }
    }
    // A closing pause of the interval in seconds follows whatever happened above: an interval of 3
    // waits 3000 ms, and a negative interval waits 0.
    wait(std::chrono::milliseconds(std::int64_t(std::max(m_interval.load(), 0)) * 1000));
}

void TWordsListBox::StopRunSound()
{
    if (m_sound_player)
        m_sound_player->Stop();
}

void TWordsListBox::SetUserPathInfo(const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_played_mutex);
    m_user_path = path;
}

std::string TWordsListBox::GetUserPathInfo() const
{
    std::lock_guard<std::mutex> lock(m_played_mutex);
    return m_user_path;
}

void TWordsListBox::SetAutoPlayFactory(AutoPlayFactory factory)
{
    // The factory is replaced for every box, and only runs started after this use the new one.
    TheAutoPlayFactory() = std::move(factory);
}

void TWordsListBox::StopAutoPlayRun()
{
    if (!m_auto_play)
        return;
    // The run's pauses and its sound end at the request, so the wait is short.
    m_auto_play->RequestStop();
    // Wait blocks the calling thread until the run's thread has ended.
    m_auto_play->Wait();
    m_auto_play.reset();
}

void TWordsListBox::PlayWordsAutomatically(int playType)
{
    m_play_type = playType;
    // The old run is asked to stop and handed to the new one. With no factory set, no run starts
    // and the old one is released here.
    std::unique_ptr<AutoPlayRun> previous = std::move(m_auto_play);
    if (previous)
        previous->RequestStop();
    // The new run waits for the old one on its own thread, never here.
    if (const AutoPlayFactory& factory = TheAutoPlayFactory())
        m_auto_play = factory(*this, playType, m_random_order, std::move(previous));
}

void TWordsListBox::StartPlayingWords(int playType)
{
    // The flag is set before the run starts, so the run's first check already sees playing as on.
    m_playing = true;
    PlayWordsAutomatically(playType);
}

void TWordsListBox::StopPlayingWords()
{
    SetHighlightIndex(-1);
    // Clearing the flag makes PlayParts' waits report a stop, and ShowPlayedWord's queued marks do
    // nothing.
    m_playing = false;
    // Ends the run's pause or sound now rather than after it.
    if (m_auto_play)
        m_auto_play->RequestStop();
    viewport()->update();
}

void TWordsListBox::mouseReleaseEvent(QMouseEvent* event)
{
    QListView::mouseReleaseEvent(event);
    // Click is emitted only when the left button is released over a row, not over empty space.
    if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid())
        emit Click();
}

void TWordsListBox::keyPressEvent(QKeyEvent* event)
{
    const int before = GetItemIndex();
    QListView::keyPressEvent(event);
    // A key emits Click only when m_key_move_clicks is set and the key moved the item index to a
    // valid row.
    if (m_key_move_clicks && GetItemIndex() != before && GetItemIndex() >= 0)
        emit Click();
}
