// The notebook: one note per day in the learner's folder, the day picked
// with the date edit or its arrows; and the Find page's "Edit Learning List".
#include "gui/mainform/MainForm.h"

#include "core/app/StartupFiles.h"
#include "core/platform/Paths.h"
#include "core/platform/TextFile.h"
#include "gui/WidgetHelpers.h"

#include <QBoxLayout>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>
#include <QUrl>

using sonorith::Named;

namespace {

std::string Utf(const QString& s)
{
    return s.toLocal8Bit().toStdString();
}
QString Q(const std::string& s)
{
    return QString::fromLocal8Bit(s.data(), qsizetype(s.size()));
}

std::string NotePath(const std::string& programFolder, const std::string& user, const QDate& day)
{
    return sonorith::JoinPath(
        programFolder, user + "\\" + sonorith::NoteFileName(sonorith::FormatShortDate(day)));
}

} // namespace

void TMainForm::BuildNotebook()
{
    // The arrows beside the date step the day; the date edit stays between them.
    QWidget* page = m_date_reading_note->parentWidget();
    auto* row = new QWidget(page);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    m_sb_pre_date
        = sonorith::NamedToolButton(row, "m_sb_pre_date", QString(), tr("The note of the day before"));
    m_sb_pre_date->setArrowType(Qt::LeftArrow);
    m_sb_nxt_date
        = sonorith::NamedToolButton(row, "m_sb_nxt_date", QString(), tr("The note of the day after"));
    m_sb_nxt_date->setArrowType(Qt::RightArrow);
    if (QLayout* layout = page->layout())
        delete layout->replaceWidget(m_date_reading_note, row);
    rowLayout->addWidget(m_sb_pre_date);
    rowLayout->addWidget(m_date_reading_note);
    rowLayout->addWidget(m_sb_nxt_date);
    rowLayout->addStretch(1);
    connect(m_sb_pre_date, &QToolButton::clicked, this, &TMainForm::m_sb_pre_date2Click);
    connect(m_sb_nxt_date, &QToolButton::clicked, this, &TMainForm::m_sb_nxt_date2Click);

    // However the learner picks a day (typed, arrow keys, the calendar), the
    // open note goes to its own day first.
    connect(m_date_reading_note, &QDateEdit::dateChanged, this,
        [this] { m_date_reading_noteChange(m_date_reading_note); });
    // The calendar opening saves the note, as leaving the note box does.
    sonorith::OnEvent(m_date_reading_note->calendarWidget(), QEvent::Show, [this] { SaveNote(); });
    sonorith::OnEvent(m_memo_reading, QEvent::FocusOut, [this] { m_memo_readingExit(); });

    // The settings page's second date edit reloads the note of the notebook's day.
    if (auto* options = findChild<QGroupBox*>(QStringLiteral("m_gb_other_settings"))) {
        m_date_reading_note2 = Named(new QDateEdit(QDate::currentDate(), options), "m_date_reading_note2");
        m_date_reading_note2->setDisplayFormat(m_date_reading_note->displayFormat());
        if (auto* form = qobject_cast<QFormLayout*>(options->layout()))
            form->addRow(tr("Note date:"), m_date_reading_note2);
        connect(m_date_reading_note2, &QDateEdit::dateChanged, this,
            [this] { m_date_reading_noteChange(m_date_reading_note2); });
    }

    if (auto* find = qobject_cast<QBoxLayout*>(m_tb_find->layout())) {
        m_btn_edit_learning_list
            = Named(new QPushButton(tr("Edit Learning List"), m_tb_find), "m_btn_edit_learning_list");
        m_btn_edit_learning_list->setToolTip(tr("Open a word list in your text editor"));
        find->addWidget(m_btn_edit_learning_list, 0, Qt::AlignLeft);
        connect(
            m_btn_edit_learning_list, &QPushButton::clicked, this, &TMainForm::m_btn_edit_learning_listClick);
    }
}

void TMainForm::LoadNoteOfTheDay()
{
    const sonorith::WaitCursor wait;
    m_note_date = m_date_reading_note->date();
    m_memo_reading->clear();
    std::string bytes;
    std::string why;
    const std::string path = NotePath(m_program_folder, m_user_name, m_note_date);
    if (m_user_name.empty() || !sonorith::ReadLearnerFile(path, bytes, sonorith::kNoteFileLimit, &why))
        bytes.clear();
    // A note that is there but was not read (too large to be a note, no
    // permission) is not shown, and the memo is shut so that nothing typed
    // could take its place: the file keeps what the learner wrote.
    m_note_refused = !m_user_name.empty() && !why.empty();
    m_memo_reading->setReadOnly(!m_program_folder_writable || m_note_refused);
    const QString file = Q(sonorith::NativePath(path));
    m_memo_reading->setPlaceholderText(m_note_refused
            ? tr("The note of this day, %1, is not shown: %2.").arg(file, Q(why))
            : QString());
    if (m_note_refused && m_note_refusal_told != path + why) {
        // Told once: every activation reads the note again.
        m_note_refusal_told = path + why;
        ShowMessageForm(this, "Error",
            "\n\nThe note \"" + sonorith::NativePath(path) + "\" is not shown: " + why
                + ". Sonorith leaves that file as it is.");
    }
    // Lines of any length are read whole; a note that is not UTF-8 is read
    // as Latin-1. It keeps its bytes until the learner edits it.
    m_memo_reading->setPlainText(sonorith::NoteText(bytes, nullptr));
    m_note_saved_text = m_memo_reading->toPlainText();
    m_note_failure_reported = false;
    m_note_loaded = !m_user_name.empty();
}

bool TMainForm::SaveNote()
{
    return WriteNote(false);
}

bool TMainForm::WriteNote(bool closing)
{
    // In a folder that cannot be written the memo is read-only: nothing to keep.
    if (m_user_name.empty() || !m_note_loaded || !m_program_folder_writable || m_note_refused)
        return true;
    // A changed note is written, and so is the empty page of a day that has
    // no file yet; an untouched note is not rewritten.
    const QString text = m_memo_reading->toPlainText();
    const std::string path = NotePath(m_program_folder, m_user_name, m_note_date);
    const bool emptyDay = text.isEmpty() && !sonorith::FileExists(path);
    if (text == m_note_saved_text && !emptyDay)
        return true;
    const sonorith::WaitCursor wait;
    std::string error;
    const bool written = sonorith::WriteFileAtomic(path, sonorith::EditedNoteBytes(text), &error);
    // An empty page that cannot be written loses nothing: no word about it.
    if (written || (emptyDay && text == m_note_saved_text)) {
        m_note_saved_text = text;
        m_note_failure_reported = false;
        m_close_with_unsaved_note = false;
        return true;
    }
    // Every activation saves the note, and closing the box activates the
    // window again: the same failure is told once, unless the window closes.
    if (closing || !m_note_failure_reported || m_note_failure_shown != text) {
        m_note_failure_reported = true;
        m_note_failure_shown = text;
        std::string message = "\n\nYour note could not be saved to \"" + sonorith::NativePath(path) + "\"";
        if (const auto colon = error.rfind("\": "); colon != std::string::npos)
            message += " (" + error.substr(colon + 3) + ")";
        message += closing ? ". The window stays open so that you can copy the note; closing again ends "
                             "Sonorith without it."
                           : ". It stays in the notebook; please check that the folder exists and can be "
                             "written to.";
        ShowMessageForm(this, "Error", message);
    }
    return false;
}

void TMainForm::m_date_reading_noteChange(QObject* sender)
{
    // Before the start-up the memo holds no note; the activation loads it.
    if (!m_note_loaded)
        return;
    // The second date edit only reloads the notebook's day; what was typed
    // is saved before.
    if (sender != m_date_reading_note) {
        if (SaveNote())
            LoadNoteOfTheDay();
        return;
    }
    if (m_date_reading_note->date() == m_note_date)
        return;
    if (!SaveNote()) {
        // The note that could not be saved keeps its day on show.
        const QSignalBlocker blocker(m_date_reading_note);
        m_date_reading_note->setDate(m_note_date);
        return;
    }
    LoadNoteOfTheDay();
}

void TMainForm::m_memo_readingExit()
{
    SaveNote();
}

void TMainForm::StepNoteDate(int days)
{
    if (!SaveNote())
        return;
    // The date edit's own change loads the new day's note.
    m_date_reading_note->setDate(m_date_reading_note->date().addDays(days));
}

void TMainForm::m_sb_pre_date2Click()
{
    StepNoteDate(-1);
}

void TMainForm::m_sb_nxt_date2Click()
{
    StepNoteDate(1);
}

std::string TMainForm::ChooseWordListToEdit(const std::string& folder, const std::string& name)
{
    if (m_choose_word_list_to_edit)
        return m_choose_word_list_to_edit(folder, name);
    if (!m_od_learning_list) {
        m_od_learning_list = Named(new QFileDialog(this), "m_od_learning_list");
        m_od_learning_list->setAcceptMode(QFileDialog::AcceptOpen);
        m_od_learning_list->setFileMode(QFileDialog::ExistingFile);
        m_od_learning_list->setNameFilter(tr("Word List (*.lst)"));
        m_od_learning_list->setDefaultSuffix(QStringLiteral("lst"));
    }
    m_od_learning_list->setDirectory(Q(folder));
    m_od_learning_list->selectFile(Q(name));
    if (m_od_learning_list->exec() != QDialog::Accepted || m_od_learning_list->selectedFiles().isEmpty())
        return std::string();
    return Utf(m_od_learning_list->selectedFiles().constFirst());
}

void TMainForm::m_btn_edit_learning_listClick()
{
    const std::string path
        = ChooseWordListToEdit(sonorith::JoinPath(m_program_folder, m_exercise_name), m_user_name + ".lst");
    if (path.empty())
        return;
    // The desktop's editor gets the file itself: the path is never read by a shell.
    if (m_start_text_editor) {
        m_start_text_editor(path);
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(Q(path))))
        ShowMessageForm(this, "Error", "\n\nNo text editor could be started for " + path + ".");
}
