/*
 * Shows a word list (m_list, with its items and subject) in a Qt list view. Changes flow both
 * ways. A change made through this control, or one the list reports through its changed hook, ends
 * in RowsChanged, which resets the model and copies the items' selection and item index into the
 * view. A selection the user makes comes back into the items through ViewSelectionChanged, and
 * m_syncing keeps the first path from echoing into the second. The delegate reads colours,
 * highlight and search pattern from this control at each repaint.
 */
#include "wordlist/WordsListBox.h"

#include "platform/Messages.h"
#include "wordlist/ItemRuns.h"
#include "wordlist/WordsListDelegate.h"

#include <QAbstractListModel>
#include <QItemSelectionModel>
#include <QTcpServer>
#include <QTcpSocket>

// The rows of a WordList as a Qt list model. It owns nothing: the view is
// told to reset whenever the list's rows changed, and every read is
// range-checked, so a view that has not caught up yet cannot read past them.
class WordsListModel : public QAbstractListModel {
public:
    // Reads the items through a reference, so the items must outlive the model; here they belong
    // to the control's m_list.
    WordsListModel(const sonorith::WordItems& items, QObject* parent)
        : QAbstractListModel(parent)
        , m_items(items)
    {
    }

    // A list model has rows only at the root, so any valid parent has none.
    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_items.Count());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() < 0 || std::size_t(index.row()) >= m_items.Count())
            return {};
        // The tooltip and the accessible text are the same as the displayed text.
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole || role == Qt::AccessibleTextRole) {
            // Word lists are 8-bit text; Latin-1 keeps every byte.
            const std::string& text = m_items.Row(std::size_t(index.row())).text;
            return QString::fromLatin1(text.data(), qsizetype(text.size()));
        }
        return {};
    }

    // The reset changes no data. Afterwards the view asks rowCount and data again, so any change
    // in the items shows. The view's selection and current index are lost, which is why
    // RowsChanged restores them.
    void Reset()
    {
        beginResetModel();
        endResetModel();
    }

private:
    const sonorith::WordItems& m_items;
};

const std::string& TWordsListBox::HIDDEN_SYM_STR = sonorith::WordItems::HIDDEN_SYM_STR;

// The order of steps matters. The model must exist before setModel, and selectionModel() returns
// this model's selection model only after setModel, so the two connections come last. The
// row-state callback copies the colours and reads the selection, highlight and search pattern anew
// at every paint.
TWordsListBox::TWordsListBox(QWidget* parent, const QString& name)
    : QListView(parent)
    , m_colors(sonorith::DefaultWordColors())
{
    setObjectName(name);
    m_model = new WordsListModel(m_list.Items(), this);
    setModel(m_model);
    // Every row has the same height, which keeps long lists quick to lay out.
    setUniformItemSizes(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    auto* delegate = new WordsListDelegate(this);
    delegate->SetRowStateSource([this](int row) {
        sonorith::WordRowState state;
        std::copy(m_colors.begin(), m_colors.end(), state.colors.begin());
        state.selected = IsSelected(row);
        state.highlighted = row == m_highlight_index;
        state.searchPattern = GetSearchPattern();
        state.highlightSearchPattern = m_highlight_search_pattern;
        return state;
    });
    setItemDelegate(delegate);
    m_list.Subject().SetNotifyContext(this);
    // Any change the list reports refreshes the view through the same RowsChanged path used by
    // this control's own changes.
    m_list.SetChangedHook([this] { RowsChanged(); });
    // Error entries from the list are shown as Latin-1 text.
    m_list.SetErrorReporter(
        [this](const std::string& entry) { sonorith::ShowErrorBox(this, QString::fromLatin1(entry.c_str())); });
    m_list.SetPlayHook([this](const std::string& itemText) { PlayWord(itemText, false); });
    // Both a new selection and a moved focus copy the view's state back into the items.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { ViewSelectionChanged(); });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { ViewSelectionChanged(); });
}

TWordsListBox::~TWordsListBox()
{
    // The hooks point into this object; nothing may call them while the
    // members go.
    m_list.SetChangedHook({});
    m_list.SetErrorReporter({});
    m_list.SetPlayHook({});
}

// Saves and restores m_syncing rather than clearing it, so a call nested inside another sync
// leaves the outer one still syncing. The select and setCurrentIndex calls fire the view's
// signals, which ViewSelectionChanged then ignores. Example: items with rows 1 and 3 selected and
// item index 3 end with rows 1 and 3 selected in the view, focus on row 3, scrolled to row 3. An
// item index of -1 clears the focus and does not scroll.
void TWordsListBox::RowsChanged()
{
    const bool wasSyncing = m_syncing;
    m_syncing = true;
    m_model->Reset();
    const sonorith::WordItems& items = m_list.Items();
    QItemSelection selection;
    for (std::size_t r = 0; r < items.Count(); ++r) {
        if (items.Row(r).selected) {
            const QModelIndex index = m_model->index(int(r));
            selection.select(index, index);
        }
    }
    // ClearAndSelect replaces whatever the view had with exactly the items' selection; an empty
    // selection clears it.
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    const int current = items.GetItemIndex();
    // NoUpdate moves the focus without disturbing the selection that was just set.
    selectionModel()->setCurrentIndex(current >= 0 ? m_model->index(current) : QModelIndex(),
                                      QItemSelectionModel::NoUpdate);
    if (current >= 0)
        scrollTo(m_model->index(current));
    m_syncing = wasSyncing;
}

// Writes every row's selection from the view into the items, then stores the focused row as the
// item index. Example: in a single-selection list, a ctrl-click that deselects the focused row
// leaves the focus on that row, so the item index becomes -1.
void TWordsListBox::ViewSelectionChanged()
{
    if (m_syncing)
        return;
    sonorith::WordItems& items = m_list.Items();
    for (int r = 0; r < int(items.Count()); ++r)
        items.SetSelected(r, selectionModel()->isRowSelected(r, QModelIndex()));
    // The item index is the focused row; in a single-selection list a
    // focused row that is not selected is no item.
    const QModelIndex current = selectionModel()->currentIndex();
    int row = current.isValid() ? current.row() : -1;
    if (row >= 0 && !items.GetMultiSelect() && !items.IsSelected(row))
        row = -1;
    items.SetCurrentRow(row);
}

// Only stores the server and the limit; SendClientCommand reads both at each call.
void TWordsListBox::SetServerSocket(QTcpServer* server, int maxClients)
{
    m_server_socket = server;
    m_max_clients = maxClients;
}

// Writes the raw bytes of text, with no terminator added, to the first m_max_clients children of
// the server. A child that is not connected gets nothing but still counts toward the limit. With a
// limit of 2 and three connections, the third gets nothing; a limit of 0 or less reaches no one.
void TWordsListBox::SendClientCommand(const std::string& text)
{
    if (!m_server_socket)
        return;
    // Accepted connections are children of their server, in the order they
    // came.
    const QList<QTcpSocket*> clients = m_server_socket->findChildren<QTcpSocket*>(Qt::FindDirectChildrenOnly);
    for (int i = 0; i < clients.size() && i < m_max_clients; ++i) {
        if (clients[i]->state() == QAbstractSocket::ConnectedState)
            clients[i]->write(text.data(), qint64(text.size()));
    }
}

void TWordsListBox::SetUserInformation(const std::string& programFolder, const std::string& userName)
{
    m_list.SetUserInformation(programFolder, userName);
}

// A slot outside 0..8 leaves the colours unchanged. A valid change repaints the viewport so the
// delegate picks up the new colour.
void TWordsListBox::SetColor(int slot, const QColor& color)
{
    if (slot < 0 || slot >= int(m_colors.size()))
        return;
    m_colors[std::size_t(slot)] = color;
    viewport()->update();
}

// A slot out of range gives a default-constructed, invalid QColor.
QColor TWordsListBox::GetColor(int slot) const
{
    if (slot < 0 || slot >= int(m_colors.size()))
        return {};
    return m_colors[std::size_t(slot)];
}

// Any number is accepted. One that names no row, such as -1, highlights nothing, because the
// delegate compares it with each painted row.
void TWordsListBox::SetHighlightIndex(int row)
{
    m_highlight_index = row;
    viewport()->update();
}

void TWordsListBox::SetHighlightSearchPattern(bool highlight)
{
    m_highlight_search_pattern = highlight;
    viewport()->update();
}

// A row is hidden when its text starts with '|' and has an '_' anywhere. For example, "|a_b" is
// hidden, while "|ab" and "a_b" are not.
bool TWordsListBox::IsHiddenRow(int row) const
{
    const std::string text = GetItemText(row);
    return !text.empty() && text[0] == '|' && text.find('_') != std::string::npos;
}

// This and the following item changes each call RowsChanged afterwards, so the view's rows,
// selection and focus match the items at once.
void TWordsListBox::SetItemIndex(int row)
{
    m_list.Items().SetItemIndex(row);
    RowsChanged();
}

void TWordsListBox::SetSelected(int row, bool selected)
{
    m_list.Items().SetSelected(row, selected);
    RowsChanged();
}

// Only the selection mode changes; the rows are not reloaded. ExtendedSelection gives a
// multi-select list shift and ctrl selection.
void TWordsListBox::SetMultiSelect(bool multi)
{
    m_list.Items().SetMultiSelect(multi);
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

// Returns whatever the items report; the view is refreshed whether or not the word was added.
bool TWordsListBox::AddWord(const std::string& word, const std::string& note, bool grouped, bool allWords)
{
    const bool added = m_list.Items().AddWord(word, note, grouped, allWords);
    RowsChanged();
    return added;
}

// A failure without a message shows nothing. A message is shown as local 8-bit text, unlike the
// list's own error entries, which are shown as Latin-1. The next three methods follow the same
// rule.
void TWordsListBox::SaveData(const std::string& path)
{
    std::string error;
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

std::string TWordsListBox::ListWords(const std::string& file, const std::string& format, bool grouped, bool play)
{
    return m_list.ListWords(file, format, grouped, play);
}

// The last flag is not passed on; the count comes from the list.
int TWordsListBox::CountWords(const std::string& file, const std::string& format, bool)
{
    return m_list.CountWords(file, format);
}

void TWordsListBox::ListWordsByAlphabet(const std::string& letter, bool, bool grouped, bool)
{
    m_list.ListWordsByAlphabet(letter, grouped);
}

void TWordsListBox::ListDirectoryWords(const std::string& pattern, bool, bool grouped, bool)
{
    m_list.ListDirectoryWords(pattern, grouped);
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

void TWordsListBox::PlayWord(const std::string& itemText, bool wait)
{
    // Word playback and download are built on top of this control; until
    // then a listing that asks to play selects the row only.
    (void)itemText;
    (void)wait;
}
