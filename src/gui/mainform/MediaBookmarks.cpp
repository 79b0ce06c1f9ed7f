/*
 * Keeps the media's bookmarks in the "Paused Pos" group of a two-column tree and in a per-media
 * file under the program folder's "Records" folder. LoadPositionsLrc fills the group from the file
 * of the media link. AddBookmark, the edit boxes and the Remove button change the group, and each
 * change ends in SavePositionsLrc, which writes the whole group back atomically.
 * m_selected_position_node is the one bookmark the boxes edit: a click on a timed row sets it,
 * while loading and removing clear it. A file that could not be read is remembered in m_lrc_unread
 * and is only written once it reads again, with its old lines first.
 */
#include "gui/mainform/MainForm.h"

#include "core/audio/TimedPositions.h"
#include "core/platform/TextFile.h"
#include "gui/Messages.h"
#include "gui/WidgetHelpers.h"
#include "gui/widgets/MoviePlayer.h"
#include "gui/widgets/RangeSlider.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTreeWidget>

#include <algorithm>

using sonorith::Named;

namespace {

// The whole bookmark is kept beside the two columns the tree shows.
constexpr int kBookmarkRole = Qt::UserRole;

// A null item gives an empty string, so callers need no null check.
std::string BookmarkOf(const QTreeWidgetItem* item)
{
    return item ? item->data(0, kBookmarkRole).toString().toStdString() : std::string();
}

// The text is split at its first ']': "T]N" shows T under Position and N under Note, while the
// full text stays in the role for saving and matching. With no ']' the whole text is the position
// and the note is blank.
void SetBookmark(QTreeWidgetItem* item, const std::string& bookmark)
{
    const std::size_t bracket = bookmark.find(']');
    item->setData(0, kBookmarkRole, QString::fromStdString(bookmark));
    item->setText(0, QString::fromStdString(bookmark.substr(0, bracket)));
    item->setText(
        1, bracket == std::string::npos ? QString() : QString::fromStdString(bookmark.substr(bracket + 1)));
}

} // namespace

// Edits go through the time, hundredths and note boxes below the tree, never in the tree itself,
// so that each edit is rewritten into one canonical bookmark line.
void TMainForm::BuildBookmarkPage()
{
    m_aop_recording_info = Named(new QWidget(m_pc_word_list), "m_aop_recording_info");
    m_pc_word_list->addTab(m_aop_recording_info, tr("Bookmarked Information"));
    auto* layout = new QVBoxLayout(m_aop_recording_info);
    m_tl_positions = Named(new QTreeWidget(m_aop_recording_info), "m_tl_positions");
    m_tl_positions->setColumnCount(2);
    m_tl_positions->setHeaderLabels({ tr("Position"), tr("Note") });
    m_tl_positions->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tl_positions->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tl_positions->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    // The order matters: BookmarkNode takes the second top-level item as the bookmark group. Each
    // caption is also put in the role, so BookmarkOf on a group node gives its caption, not an
    // empty string.
    for (const QString& caption : { tr("Marked Pos"), tr("Paused Pos") }) {
        auto* node = new QTreeWidgetItem(m_tl_positions, { caption });
        node->setData(0, kBookmarkRole, caption);
    }
    layout->addWidget(m_tl_positions, 1);

    auto* row = new QHBoxLayout;
    m_se_time = Named(new QTimeEdit(m_aop_recording_info), "m_se_time");
    m_se_time->setDisplayFormat(QStringLiteral("H:mm:ss"));
    m_se_time->setCurrentSection(QDateTimeEdit::SecondSection);
    m_se_min_seconds = Named(new QSpinBox(m_aop_recording_info), "m_se_min_seconds");
    // Hundredths of a second, shown after the "." beside the time.
    m_se_min_seconds->setRange(0, 99);
    row->addWidget(new QLabel(tr("Time:"), m_aop_recording_info));
    row->addWidget(m_se_time);
    row->addWidget(new QLabel(QStringLiteral("."), m_aop_recording_info));
    row->addWidget(m_se_min_seconds);
    row->addStretch(1);
    layout->addLayout(row);
    auto* noteRow = new QHBoxLayout;
    m_ae_pos_text = Named(new QLineEdit(m_aop_recording_info), "m_ae_pos_text");
    m_ae_pos_text->setPlaceholderText(tr("Note"));
    AdvGlowButton4 = Named(new QPushButton(tr("Remove"), m_aop_recording_info), "AdvGlowButton4");
    noteRow->addWidget(m_ae_pos_text, 1);
    noteRow->addWidget(AdvGlowButton4);
    layout->addLayout(noteRow);

    // A click loads a bookmark into the boxes, while any change of the current row saves the file.
    connect(m_tl_positions, &QTreeWidget::itemClicked, this, [this] { m_tl_positionsClick(); });
    connect(m_tl_positions, &QTreeWidget::currentItemChanged, this, [this] { m_tl_positionsChange(); });
    connect(m_se_time, &QTimeEdit::timeChanged, this, [this] { m_se_timeUpDownClick(); });
    connect(m_se_min_seconds, &QSpinBox::valueChanged, this, [this] { m_se_min_secondsUpDownClick(); });
    connect(m_ae_pos_text, &QLineEdit::textEdited, this, [this] { m_ae_pos_textChange(); });
    connect(AdvGlowButton4, &QPushButton::clicked, this, &TMainForm::AdvGlowButton4Click);
}

// Null when the tree has fewer than two top-level items; every caller then does nothing.
QTreeWidgetItem* TMainForm::BookmarkNode() const
{
    // "Paused Pos": the second node in tree order, as "Marked Pos" never has children.
    return m_tl_positions->topLevelItemCount() > 1 ? m_tl_positions->topLevelItem(1) : nullptr;
}

// Matches the whole stored line, note included, exactly; a null group gives false.
bool TMainForm::HasBookmark(const std::string& text) const
{
    QTreeWidgetItem* node = BookmarkNode();
    for (int i = 0; node && i < node->childCount(); ++i)
        if (BookmarkOf(node->child(i)) == text)
            return true;
    return false;
}

// Duplicates are not refused here. The new line is appended, then all children are taken out,
// sorted and put back. The sort is stable and numeric: equal times keep their order, so a new
// bookmark goes after an older one at the same time. Lines with no time keep their own order after
// all timed ones.
void TMainForm::AddBookmark(const std::string& text)
{
    QTreeWidgetItem* node = BookmarkNode();
    if (!node)
        return;
    SetBookmark(new QTreeWidgetItem(node), text);
    // Time order, also for ten hours and more; lines that are no time go last.
    std::vector<QTreeWidgetItem*> items;
    while (node->childCount() > 0)
        items.push_back(node->takeChild(0));
    std::stable_sort(items.begin(), items.end(), [](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
        const auto ta = sonorith::BookmarkHundredths(BookmarkOf(a));
        const auto tb = sonorith::BookmarkHundredths(BookmarkOf(b));
        if (ta && tb)
            return *ta < *tb;
        return ta.has_value() && !tb.has_value();
    });
    for (QTreeWidgetItem* item : items)
        node->addChild(item);
    m_tl_positions->expandAll();
    SavePositionsLrc();
}

// Empty when LrcFileName gives no name, which makes both loading and saving skip the file.
std::string TMainForm::PositionsLrcPath(const std::string& link) const
{
    const std::string name = sonorith::LrcFileName(link);
    return name.empty() ? std::string() : m_program_folder + "/Records/" + name;
}

// The link is kept even when it maps to no file, so later saves look up the same empty path and
// write nothing.
void TMainForm::LoadPositionsLrc(const std::string& link)
{
    const std::string path = PositionsLrcPath(link);
    m_positions_link = link;
    if (path.empty())
        return;
    QTreeWidgetItem* node = BookmarkNode();
    if (!node)
        return;
    // The edits work on the bookmarks of the media shown; the old ones go.
    // Emptying the tree moves its current row, whose change handler saves:
    // it must not run while the tree is half the old media's and half the new.
    m_selected_position_node = nullptr;
    // The blocker lasts to the end of the function, so the rows added below raise no change
    // signals either.
    const QSignalBlocker block(m_tl_positions);
    m_tl_positions->setCurrentItem(nullptr);
    qDeleteAll(node->takeChildren());
    std::vector<std::string> bookmarks;
    std::string why;
    // A read that fails with no reason shows nothing and is not put in m_lrc_unread. emplace
    // returns false for a path already recorded, which is what keeps the message to once per path.
    if (!sonorith::ReadLrcFile(path, bookmarks, &why)) {
        // A file there but not read still holds the learner's bookmarks:
        // told once, and never written over (see SavePositionsLrc).
        if (!why.empty() && m_lrc_unread.emplace(path, why).second)
            sonorith::ShowErrorBox(this,
                tr("\nThe bookmarks in %1 could not be read: %2. Sonorith leaves that file as it is; "
                   "bookmarks added now are kept and added to it once it can be read.")
                    .arg(QString::fromStdString(path), QString::fromStdString(why)));
        return;
    }
    for (const std::string& bookmark : bookmarks)
        SetBookmark(new QTreeWidgetItem(node), bookmark);
    m_tl_positions->expandAll();
    // The bookmarks are on the word-list side: it must not stay shut.
    RestoreWordListPane();
}

// Returns true when there is nothing to write: no file in the player, no media link or no file
// path.
bool TMainForm::SavePositionsLrc()
{
    bool saved = true;
    const std::string path = PositionsLrcPath(m_positions_link);
    if (!m_movie_player->FileName().isEmpty() && !m_media_link.empty() && !path.empty()) {
        std::vector<std::string> bookmarks;
        QTreeWidgetItem* node = BookmarkNode();
        for (int i = 0; node && i < node->childCount(); ++i)
            bookmarks.push_back(BookmarkOf(node->child(i)));
        const QString file = QString::fromStdString(path);
        QDir().mkpath(QFileInfo(file).absolutePath());
        bool merged = false;
        // A file once unread is read again first. If it still fails with a reason, nothing is
        // written, so its contents stay as they are. Otherwise the file's lines come first and the
        // tree's lines follow, skipping any that match an existing line exactly.
        if (const auto unread = m_lrc_unread.find(path); unread != m_lrc_unread.end()) {
            // Written only once the old bookmarks read again, and after them.
            std::vector<std::string> before;
            std::string why;
            if (!sonorith::ReadLrcFile(path, before, &why) && !why.empty()) {
                m_pc_word_list->setCurrentWidget(m_aop_recording_info);
                return false;
            }
            for (std::string& bookmark : bookmarks)
                if (std::find(before.begin(), before.end(), bookmark) == before.end())
                    before.push_back(std::move(bookmark));
            bookmarks = std::move(before);
            m_lrc_unread.erase(unread);
            merged = true;
        }
        // After a merge the tree is reloaded from the written file, so it shows the merged list in
        // the file's order.
        saved = sonorith::WriteFileAtomic(path, sonorith::LrcFileBytes(bookmarks));
        if (saved && merged)
            LoadPositionsLrc(m_positions_link);
        // Only the last failing path is remembered, so failures that alternate between two files
        // are each shown again.
        if (!saved && path != m_lrc_failure_shown) {
            // Told once per file, not at every pause.
            m_lrc_failure_shown = path;
            sonorith::ShowErrorBox(this, tr("\nThe bookmarks could not be saved to %1.").arg(file));
        }
    }
    // This also runs when nothing was written, and it brings the bookmark page to the front.
    m_pc_word_list->setCurrentWidget(m_aop_recording_info);
    return saved;
}

// Example: 3723456 hundredths puts 34 in the hundredths box and 37234 seconds, shown as 10:20:34,
// in the time box. Times of a day or more show wrapped within 24 hours.
void TMainForm::m_tl_positionsClick()
{
    QTreeWidgetItem* item = m_tl_positions->currentItem();
    if (!item)
        return;
    const std::string text = BookmarkOf(item);
    const auto hundredths = sonorith::BookmarkHundredths(text);
    // A group node or a line that is no time changes nothing: the boxes
    // keep the bookmark being edited, whose time would change otherwise.
    if (!hundredths)
        return;
    {
        // Without the blockers, the box handlers would rewrite the previously selected bookmark
        // with the new time before m_selected_position_node moves to this item.
        const QSignalBlocker block(m_se_min_seconds);
        m_se_min_seconds->setValue(static_cast<int>(*hundredths % 100));
    }
    const std::int64_t seconds = *hundredths / 100;
    {
        const QSignalBlocker block(m_se_time);
        m_se_time->setTime(QTime(0, 0).addSecs(static_cast<int>(seconds % 86400)));
    }
    m_selected_position_node = item;
    // setText does not emit textEdited, so showing the note saves nothing.
    m_ae_pos_text->setText(QString::fromStdString(sonorith::BookmarkNote(text)));
    m_sl_indicator->SetPositionLeft(static_cast<int>(seconds));
    m_movie_player->SetPos(*hundredths / 100.0);
    m_sl_indicatorClick();
}

void TMainForm::m_tl_positionsChange()
{
    SavePositionsLrc();
}

// Example: 1:02:03 with 45 in the hundredths box gives (3600+120+3)*100+45 = 372345. The LL
// literal keeps the sum in 64 bits.
std::int64_t TMainForm::EditedBookmarkHundredths() const
{
    const QTime t = m_se_time->time();
    return (t.hour() * 3600LL + t.minute() * 60 + t.second()) * 100 + m_se_min_seconds->value();
}

// The row is rewritten in place and not sorted again, so an edited time can leave it out of order
// until AddBookmark sorts the group.
void TMainForm::SetSelectedBookmarkText()
{
    if (!m_selected_position_node)
        return;
    std::string text = sonorith::BookmarkText(EditedBookmarkHundredths() / 100.0);
    text += "]" + sonorith::NoteOnOneLine(m_ae_pos_text->text().toStdString());
    SetBookmark(m_selected_position_node, text);
    // Kept at once: a note typed and then the program closed is not lost.
    SavePositionsLrc();
}

// The player jumps to the new time before the row is rewritten and saved.
void TMainForm::m_se_timeUpDownClick()
{
    if (!m_selected_position_node)
        return;
    const std::int64_t hundredths = EditedBookmarkHundredths();
    m_sl_indicator->SetPositionLeft(static_cast<int>(hundredths / 100));
    m_movie_player->SetPos(hundredths / 100.0);
    m_sl_indicatorClick();
    SetSelectedBookmarkText();
}

// Here the row is rewritten first. The player is then set to the slider's left whole second plus
// the hundredths, and it plays from there.
void TMainForm::m_se_min_secondsUpDownClick()
{
    if (!m_selected_position_node)
        return;
    SetSelectedBookmarkText();
    const std::int64_t hundredths = EditedBookmarkHundredths();
    m_sl_indicator->SetPositionLeft(static_cast<int>(hundredths / 100));
    m_movie_player->SetPos(m_sl_indicator->PositionLeft() + 0.01 * m_se_min_seconds->value());
    m_movie_player->Play();
}

void TMainForm::m_ae_pos_textChange()
{
    SetSelectedBookmarkText();
}

void TMainForm::SetSelectedTextasMarkedText1Click()
{
    // A note is one line of the file: a selection over several lines is
    // kept as one note, or its later lines would read back as bookmarks.
    m_ae_pos_text->setText(QString::fromStdString(sonorith::NoteOnOneLine(m_selected_text)));
    // The note goes the same way as a typed one: it is written to the selected row and saved.
    m_ae_pos_textChange();
}

void TMainForm::AdvGlowButton4Click()
{
    if (!m_selected_position_node)
        return;
    QTreeWidgetItem* node = m_selected_position_node;
    // The pointer is cleared before the delete, so no handler run by the removal can reach the
    // deleted item; deleting a tree item takes it out of its parent.
    m_selected_position_node = nullptr;
    delete node;
    SavePositionsLrc();
}
