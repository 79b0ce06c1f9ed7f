// Scores and the progress report, the recognition results with their advice,
// the learning calendar and the mistakes notes: the pages around the learner's
// progress. The rules live in core/progress; these methods read the controls,
// call them and show what they give.
#include "gui/mainform/MainForm.h"

#include "core/catalogue/Transcript.h"
#include "core/platform/Paths.h"
#include "core/platform/TextFile.h"
#include "core/progress/LearningCalendar.h"
#include "core/progress/RecognitionRecords.h"
#include "core/progress/SoundAdvice.h"
#include "core/progress/WordScores.h"
#include "core/wordlist/SoundSources.h"
#include "gui/CenterControl.h"
#include "gui/Messages.h"
#include "gui/WidgetHelpers.h"
#include "gui/dialogs/DownloadingSoundForm.h"
#include "gui/widgets/GroupedList.h"
#include "gui/widgets/MonthPlanner.h"
#include "gui/widgets/WebBrowser.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

using sonorith::Named;

namespace {

QString Latin(const std::string& text)
{
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

// The header images of the report's count columns: a green tick over the
// correct attempts, a red cross over the wrong ones, drawn at two scales.
QIcon CountHeaderImage(bool correct)
{
    QIcon icon;
    for (const int side : { 16, 32 }) {
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(side / 16.0, side / 16.0);
        QPen pen(correct ? QColor(20, 150, 40) : QColor(210, 30, 30), 2.6, Qt::SolidLine, Qt::RoundCap,
            Qt::RoundJoin);
        painter.setPen(pen);
        if (correct) {
            painter.drawPolyline(QPolygonF({ QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4) }));
        } else {
            painter.drawLine(QPointF(4, 4), QPointF(12, 12));
            painter.drawLine(QPointF(12, 4), QPointF(4, 12));
        }
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

const QString kComplete = QStringLiteral("Complete");
const QString kInProgress = QStringLiteral("Work in Progress");
// The rows of the progress report added in one insertion.
constexpr std::size_t kReportBatch = 64;

} // namespace

void TMainForm::BuildReportPage(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    // The label wraps: the report shares the narrow right panel with the word lists.
    auto* target = new QLabel(tr("The number of correct pronunciation to be considered as complete:"), page);
    target->setWordWrap(true);
    layout->addWidget(target);
    auto* row = new QHBoxLayout;
    m_ase_complete_time = Named(new QSpinBox(page), "m_ase_complete_time");
    m_ase_complete_time->setRange(1, 50);
    m_ase_complete_time->setValue(10);
    row->addWidget(m_ase_complete_time);
    row->addStretch(1);
    m_agb_reset_words = Named(new QToolButton(page), "m_agb_reset_words");
    m_agb_reset_words->setText(tr("Reset Selected Words"));
    row->addWidget(m_agb_reset_words);
    layout->addLayout(row);

    m_aol_report = Named(new GroupedList(page), "m_aol_report");
    using K = GroupedList::ColumnKind;
    // Narrow enough that the progress bars keep their room in the right panel.
    m_aol_report->SetColumns({ { QString(), 48, K::Check, true, tr("Select the word to be reset") },
        { tr("Word"), 84, K::Html }, { tr("Hidden Info"), 0, K::Text, false },
        { QString(), 0, K::Text, false }, { tr("Phonetic Transcript"), 90, K::Html },
        { QString(), 28, K::Text, true, tr("Number of Correct Pronunciation") },
        { QString(), 28, K::Text, true, tr("Number of Wrong Pronunciation") }, { tr("Date"), 78, K::Text },
        { tr("Progress"), 0, K::Progress } });
    m_aol_report->headerItem()->setIcon(5, CountHeaderImage(true));
    m_aol_report->headerItem()->setIcon(6, CountHeaderImage(false));
    m_aol_report->header()->setSectionsClickable(true);
    layout->addWidget(m_aol_report, 1);

    connect(m_ase_complete_time, &QSpinBox::valueChanged, this, [this] { m_ase_complete_timeChange(); });
    connect(m_agb_reset_words, &QToolButton::clicked, this, &TMainForm::m_agb_reset_wordsClick);
    connect(m_aol_report, &GroupedList::ItemClicked, this, &TMainForm::m_aol_reportItemClick);
    connect(m_aol_report, &GroupedList::CheckBoxClicked, this, &TMainForm::m_aol_reportCheckBoxClick);
    connect(m_aol_report, &GroupedList::AnchorClicked, this, &TMainForm::m_aol_word_SR_infoAnchorClick);
    connect(m_aol_report->header(), &QHeaderView::sectionClicked, this, &TMainForm::m_aol_reportSorted);
}

void TMainForm::BuildProgressPages()
{
    // The calendar on its browser page.
    auto* calendarLayout = new QVBoxLayout(AdvOfficePage_Calendar);
    PlannerMonthView1 = Named(new MonthPlanner(AdvOfficePage_Calendar), "PlannerMonthView1");
    calendarLayout->addWidget(PlannerMonthView1);

    // The result list under the mistakes-notes choice on the pronunciation editor page.
    auto* editorLayout = new QVBoxLayout(AOP_Pronunciation_Editor);
    auto* notes = new QHBoxLayout;
    notes->addWidget(new QLabel(tr("Mistakes notes:"), AOP_Pronunciation_Editor));
    m_cb_mistake = Named(new QComboBox(AOP_Pronunciation_Editor), "m_cb_mistake");
    m_cb_mistake->addItems({ QStringLiteral("Student"), QStringLiteral("Teacher") });
    m_cb_mistake->setCurrentIndex(0);
    notes->addWidget(m_cb_mistake);
    notes->addStretch(1);
    editorLayout->addLayout(notes);
    m_pl_mistakes
        = Named(new QGroupBox(tr("Speech Recognition Results:"), AOP_Pronunciation_Editor), "m_pl_mistakes");
    auto* groupLayout = new QVBoxLayout(m_pl_mistakes);
    m_aol_word_SR_info = Named(new GroupedList(m_pl_mistakes), "m_aol_word_SR_info");
    using K = GroupedList::ColumnKind;
    m_aol_word_SR_info->SetColumns(
        { { QString(), 48, K::Check }, { tr("Num"), 40, K::Text }, { tr("What you said?"), 300, K::Html },
            { tr("Phonetic Transcript"), 200, K::Html }, { tr("Comments"), 0, K::Html } });
    groupLayout->addWidget(m_aol_word_SR_info);
    editorLayout->addWidget(m_pl_mistakes, 1);
    connect(m_cb_mistake, &QComboBox::activated, this, [this] { m_cb_mistakeChange(); });
    BuildPracticeWindows();
    connect(m_aol_word_SR_info, &GroupedList::AnchorClicked, this, &TMainForm::m_aol_word_SR_infoAnchorClick);
}

// ---------------------------------------------------------------- scores and the report

std::string TMainForm::ScoreFilePath() const
{
    return sonorith::JoinPath(m_program_folder, m_user_name + "_word_score.csv");
}

void TMainForm::ReadScores()
{
    m_word_scores.clear();
    // The report starts with no word ticked: a tick left from the learner
    // before would reset this learner's word of that name unseen.
    m_report_checked.clear();
    m_scores_unreadable.clear();
    m_scores_reset_in_session.clear();
    if (sonorith::IsSafePathComponent(m_user_name)) {
        if (m_learner_files && !m_learner_files->score_path.empty()
            && m_learner_files->score_path == ScoreFilePath()) {
            // Read on the worker at the first log-in; taken once.
            m_word_scores = std::move(m_learner_files->scores);
            m_scores_unreadable = std::move(m_learner_files->scores_unreadable);
            m_learner_files->score_path.clear();
        } else {
            sonorith::ReadWordScores(ScoreFilePath(), m_word_scores, &m_scores_unreadable);
        }
        // Scores the learner cannot see now are not lost: the file is left
        // as it is and told about, and today's attempts wait for it.
        if (!m_scores_unreadable.empty()) {
            m_score_failure_told = true;
            sonorith::ShowErrorBox(this, ScoresUnreadableText());
        }
        TakePendingScores();
    }
    // The report shows each word's symbols: filled when they are read.
    m_start_report_pending = true;
    if (TakeTranscriptions(false))
        FillStartReport();
}

void TMainForm::FillStartReport()
{
    m_start_report_pending = false;
    // The start-up fill counts against the target on show (the page starts
    // with 10; a learner logging in later keeps the one chosen), and shows
    // "Complete" collapsed; the file is not written back. The learner meets
    // the window, not this page, while it fills: its rows come a part at a
    // time.
    FillReport(m_ase_complete_time->value(), false, true);
    if (QTreeWidgetItem* complete = m_aol_report->Group(kComplete))
        complete->setExpanded(false);
}

// The rows of a report being filled, with what they are drawn from: owned,
// so a score changed while the report fills changes no row being made.
struct TMainForm::ReportFill {
    struct Row {
        std::string word;
        sonorith::ScoreRecord score;
        bool checked = false;
        long progress = 0;
    };
    std::uint64_t id = 0;
    bool sliced = false;
    sonorith::PhoneticAlphabet alphabet = sonorith::PhoneticAlphabet::Ipa;
    QTreeWidgetItem* complete = nullptr;
    QTreeWidgetItem* progress = nullptr;
    std::vector<Row> rows; // those of "Complete" first
    std::size_t complete_count = 0;
    std::size_t next = 0; // the first row not added yet
};

void TMainForm::FillReport(int target, bool keepChecks, bool sliced)
{
    TakeTranscriptions(true);
    // A fill asked for before the symbols were in replaces the start-up one,
    // and any fill ends one still adding its rows.
    m_start_report_pending = false;
    auto fill = std::make_shared<ReportFill>();
    fill->id = ++m_report_fills;
    fill->sliced = sliced;
    fill->alphabet = m_use_apa ? sonorith::PhoneticAlphabet::Apa : sonorith::PhoneticAlphabet::Ipa;
    m_report_fill = fill;
    m_aol_report->setSortingEnabled(false);
    m_aol_report->RemoveAll();
    fill->complete = m_aol_report->AddGroup(kComplete);
    fill->progress = m_aol_report->AddGroup(kInProgress);
    static const std::map<std::string, bool> none;
    sonorith::ProgressReport report
        = sonorith::BuildProgressReport(m_word_scores, target, keepChecks ? m_report_checked : none);
    fill->rows.reserve(report.items.size());
    for (sonorith::ReportItem& item : report.items)
        fill->rows.push_back({ std::string(item.word), std::move(item.score), item.checked, item.progress });
    fill->complete_count = report.complete_count;
    // A report of more than a few rows gets its rows, and then its sort, in
    // passes of their own after this one; a short one is whole at once.
    if (sliced && fill->rows.size() > kReportBatch) {
        const std::uint64_t id = fill->id;
        QTimer::singleShot(0, this, [this, id] { FillReportSlice(id); });
        return;
    }
    FillReportSlice(fill->id);
}

void TMainForm::FillReportSlice(std::uint64_t id)
{
    const std::shared_ptr<ReportFill> fill = m_report_fill;
    if (!fill || fill->id != id)
        return; // ended by a newer fill
    // About a frame's worth of rows per pass of the event loop, added in
    // small batches: the view takes each batch in one insertion.
    constexpr std::size_t kBatch = kReportBatch;
    constexpr qint64 kPassMs = 8;
    QElapsedTimer pass;
    pass.start();
    const sonorith::TranscriptionMap& shown
        = fill->alphabet == sonorith::PhoneticAlphabet::Apa ? m_apa_transcriptions : m_ipa_transcriptions;
    const std::size_t first = fill->next;
    while (fill->next < fill->rows.size()) {
        const bool inComplete = fill->next < fill->complete_count;
        const std::size_t groupEnd = inComplete ? fill->complete_count : fill->rows.size();
        const std::size_t end = fill->sliced ? std::min(groupEnd, fill->next + kBatch) : groupEnd;
        QList<QStringList> rows;
        rows.reserve(qsizetype(end - fill->next));
        for (; fill->next < end; ++fill->next) {
            const ReportFill::Row& row = fill->rows[fill->next];
            const QString transcript = sonorith::WordToHtml(row.word, shown, fill->alphabet)
                + sonorith::PlayWordLink(row.word, QStringLiteral("   "));
            rows.append({ row.checked ? QStringLiteral("1") : QStringLiteral("0"), sonorith::PlayWordLink(row.word),
                Latin(row.word), QStringLiteral("2"), transcript, QString::number(row.score.right),
                QString::number(row.score.wrong), Latin(row.score.date), QString::number(row.progress) });
        }
        m_aol_report->AddItems(inComplete ? fill->complete : fill->progress, rows);
        if (fill->sliced && fill->next < fill->rows.size() && pass.elapsed() >= kPassMs) {
            QTimer::singleShot(0, this, [this, id] { FillReportSlice(id); });
            return;
        }
    }
    if (fill->sliced && fill->rows.size() > kBatch && fill->next > first) {
        QTimer::singleShot(0, this, [this, id] { FillReportSlice(id); });
        return;
    }
    m_report_fill.reset();
    m_aol_report->sortItems(m_report_sort_column, Qt::AscendingOrder);
    fill->progress->setExpanded(true);
}

QString TMainForm::ScoresUnreadableText() const
{
    return QStringLiteral(
        "Your scores in \"%1\" could not be read: %2. Sonorith does not write over that "
        "file; the scores of this session are kept and added to it when it can be read again.")
        .arg(QString::fromStdString(ScoreFilePath()), QString::fromStdString(m_scores_unreadable));
}

bool TMainForm::TakeScoresBack()
{
    if (m_scores_unreadable.empty())
        return true;
    sonorith::WordScores file;
    std::string why;
    if (!sonorith::ReadWordScores(ScoreFilePath(), file, &why) && !why.empty()) {
        m_scores_unreadable = why;
        return false;
    }
    sonorith::MergeSessionScores(file, m_word_scores, m_scores_reset_in_session);
    m_word_scores = std::move(file);
    m_scores_unreadable.clear();
    m_scores_reset_in_session.clear();
    return true;
}

void TMainForm::TakePendingScores()
{
    sonorith::WordScores waiting;
    std::set<std::string> reset;
    const std::string pending = sonorith::PendingPath(ScoreFilePath());
    m_pending_scores_refused.clear();
    if (!sonorith::ReadPendingScores(pending, waiting, reset, &m_pending_scores_refused)) {
        if (!m_pending_scores_refused.empty())
            sonorith::ShowErrorBox(this, PendingScoresRefusedText());
        return;
    }
    if (!m_scores_unreadable.empty()) {
        // Still unreadable: this session goes on from what earlier ones kept.
        m_word_scores = std::move(waiting);
        m_scores_reset_in_session = std::move(reset);
        return;
    }
    // The file reads again: what waited is added to it and saved now; the
    // file beside it goes once that save has succeeded.
    sonorith::MergeSessionScores(m_word_scores, waiting, reset);
    SaveWordScores();
}

QString TMainForm::PendingScoresRefusedText() const
{
    return QStringLiteral("The scores waiting in \"%1\" could not be read: %2. Sonorith leaves that file as "
                          "it is.")
        .arg(QString::fromStdString(sonorith::PendingPath(ScoreFilePath())),
            QString::fromStdString(m_pending_scores_refused));
}

void TMainForm::KeepPendingScores()
{
    if (m_word_scores.empty() && m_scores_reset_in_session.empty())
        return;
    if (!m_pending_scores_refused.empty()) {
        GatherSaveFailure(PendingScoresRefusedText());
        return;
    }
    std::string error;
    if (sonorith::WriteFileAtomic(sonorith::PendingPath(ScoreFilePath()),
            sonorith::FormatPendingScores(m_word_scores, m_scores_reset_in_session), &error))
        return;
    GatherSaveFailure(QStringLiteral("The scores of this session could not be kept beside \"%1\": %2")
                          .arg(QString::fromStdString(ScoreFilePath()), QString::fromStdString(error)));
}

void TMainForm::FillProgressList()
{
    // A score file that reads again brings its words back into the report.
    TakeScoresBack();
    QTreeWidgetItem* old = m_aol_report->Group(kComplete);
    const bool expanded = old && old->isExpanded();
    FillReport(m_ase_complete_time->value(), true);
    if (QTreeWidgetItem* complete = m_aol_report->Group(kComplete))
        complete->setExpanded(expanded);
    SaveWordScores();
}

void TMainForm::SaveWordScores()
{
    if (m_user_name.empty() || !m_program_folder_writable || !sonorith::IsSafePathComponent(m_user_name))
        return;
    if (!TakeScoresBack()) {
        // Told when it was read; named again with the other files at close.
        // The session's counts wait beside it, for this run and the next.
        KeepPendingScores();
        GatherSaveFailure(ScoresUnreadableText());
        m_score_failure_told = true;
        return;
    }
    std::string error;
    if (sonorith::SaveWordScores(ScoreFilePath(), m_word_scores, &error)) {
        m_score_failure_told = false;
        // What waited beside the file is in it now (unless it was not read).
        if (m_pending_scores_refused.empty())
            QFile::remove(QString::fromStdString(sonorith::PendingPath(ScoreFilePath())));
        return;
    }
    // The file is saved after every attempt: a failing disk is told once,
    // not at every word the learner says, and again at close if the scores
    // could still not be saved.
    const QString text
        = QStringLiteral("Your scores could not be saved: %1").arg(QString::fromStdString(error));
    if (!GatherSaveFailure(text) && !m_score_failure_told)
        sonorith::ShowErrorBox(this, text);
    m_score_failure_told = true;
}

void TMainForm::m_aol_reportItemClick(QTreeWidgetItem* item)
{
    if (!item || !item->parent())
        return;
    m_ed_word->setText(item->text(2));
    m_pg_web_browsers->setTabVisible(m_pg_web_browsers->indexOf(AOP_Pronunciation_Editor), true);
    m_pg_web_browsers->setCurrentWidget(AOP_Pronunciation_Editor);
}

void TMainForm::m_aol_reportCheckBoxClick(QTreeWidgetItem* item, int, bool checked)
{
    if (item && item->parent())
        m_report_checked[item->text(2).toLatin1().toStdString()] = checked;
}

void TMainForm::m_agb_reset_wordsClick()
{
    if (!sonorith::AskYesNo(
            this, QStringLiteral("Are you sure that you want to reset the selected words as new words?")))
        return;
    sonorith::ResetCheckedWords(
        m_word_scores, m_report_checked, m_scores_unreadable.empty() ? nullptr : &m_scores_reset_in_session);
    m_report_checked.clear();
    FillProgressList();
}

void TMainForm::m_ase_complete_timeChange()
{
    m_complete_target = m_ase_complete_time->value();
    FillProgressList();
}

void TMainForm::m_aol_reportSorted(int column)
{
    m_report_sort_column = column;
    m_aol_report->sortItems(column, Qt::AscendingOrder);
}

// ---------------------------------------------------------------- recognition results

void TMainForm::SaveRecognitionRecords(const std::string& word)
{
    if (!m_program_folder_writable || !sonorith::IsSafePathComponent(m_user_name))
        return;
    // A word that cannot be a file name keeps its records in memory only.
    const std::string path
        = sonorith::RecognitionRecordPath(sonorith::JoinPath(m_program_folder, m_user_name), word);
    if (!path.empty())
        WriteRecognitionRecords(path, m_recognition_records);
}

void TMainForm::WriteRecognitionRecords(const std::string& path, const std::vector<std::string>& heard)
{
    std::vector<std::string> records = heard;
    if (const auto unread = m_unreadable_records.find(path); unread != m_unreadable_records.end()) {
        // The file still holds what was heard before: the records of this
        // session go after them once it reads, never over them.
        std::vector<std::string> before;
        std::string why;
        if (!sonorith::ReadRecognitionRecords(path, before, &why) && !why.empty()) {
            unread->second.why = why;
            unread->second.session = heard;
            // Kept beside the file, for this run and the next.
            std::string error;
            if (!heard.empty() && !sonorith::SaveRecognitionRecords(sonorith::PendingPath(path), heard, &error))
                GatherSaveFailure(QStringLiteral("What the speech recognition heard could not be kept beside "
                                                 "\"%1\": %2")
                                      .arg(QString::fromStdString(path), QString::fromStdString(error)));
            GatherSaveFailure(RecordsUnreadableText(path, why));
            return;
        }
        m_unreadable_records.erase(unread);
        records = std::move(before);
        records.insert(records.end(), heard.begin(), heard.end());
    }
    std::string error;
    if (sonorith::SaveRecognitionRecords(path, records, &error)) {
        m_unsaved_records.erase(path);
        m_records_failure_told = false;
        // What waited beside the file is in it now.
        QFile::remove(QString::fromStdString(sonorith::PendingPath(path)));
        return;
    }
    // Kept until a save succeeds: the results shown and the close use them
    // instead of the old file.
    m_unsaved_records[path] = records;
    // Saved after every utterance, as the scores are: a failing disk is told
    // once until a save succeeds again, and at close with the other files.
    const QString text = QStringLiteral("What the speech recognition heard could not be saved: %1")
                             .arg(QString::fromStdString(error));
    if (!GatherSaveFailure(text) && !m_records_failure_told)
        sonorith::ShowErrorBox(this, text);
    m_records_failure_told = true;
}

QString TMainForm::RecordsUnreadableText(const std::string& path, const std::string& why)
{
    return QStringLiteral("What the speech recognition heard before for this word, in \"%1\", could not be "
                          "read: %2. Sonorith does not write over that file; what it hears now is kept and "
                          "added to it when it can be read again.")
        .arg(QString::fromStdString(path), QString::fromStdString(why));
}

void TMainForm::FillRecognitionResults(const std::string& word)
{
    const std::string path = sonorith::IsSafePathComponent(m_user_name)
        ? sonorith::RecognitionRecordPath(sonorith::JoinPath(m_program_folder, m_user_name), word)
        : std::string();
    std::string why;
    bool read = sonorith::ReadRecognitionRecords(path, m_recognition_records, &why);
    // Records that could not be saved are newer than their file.
    if (const auto unsaved = m_unsaved_records.find(path);
        !path.empty() && unsaved != m_unsaved_records.end()) {
        m_recognition_records = unsaved->second;
        read = true;
    } else if (!why.empty()) {
        // A file that is there but cannot be read is told once and left
        // alone; what is heard now is kept for it.
        const bool told = m_unreadable_records.count(path) != 0;
        UnreadableRecords& unread = m_unreadable_records[path];
        unread.why = why;
        // What an earlier run heard meanwhile waits beside the file.
        if (!told)
            sonorith::ReadRecognitionRecords(sonorith::PendingPath(path), unread.session);
        m_recognition_records = unread.session;
        read = true;
        if (!told)
            sonorith::ShowErrorBox(this, RecordsUnreadableText(path, why));
    } else if (const auto unread = m_unreadable_records.find(path);
               read && unread != m_unreadable_records.end()) {
        // The file reads again: what was heard meanwhile goes after it.
        const std::vector<std::string> session = unread->second.session;
        WriteRecognitionRecords(path, session);
        m_recognition_records.insert(m_recognition_records.end(), session.begin(), session.end());
    } else if (std::vector<std::string> waiting;
               !path.empty() && sonorith::ReadRecognitionRecords(sonorith::PendingPath(path), waiting)) {
        // An earlier run heard these while the file could not be read: they
        // go after the file's own now that it reads.
        m_unreadable_records[path].session = waiting;
        WriteRecognitionRecords(path, waiting);
        m_recognition_records.insert(m_recognition_records.end(), waiting.begin(), waiting.end());
    }
    TakeTranscriptions(true);
    sonorith::ResultContext context;
    context.ipa = &m_ipa_transcriptions;
    context.apa = &m_apa_transcriptions;
    context.alphabet = m_use_apa ? sonorith::PhoneticAlphabet::Apa : sonorith::PhoneticAlphabet::Ipa;
    context.target = m_ase_complete_time->value();
    context.recognition_active = IsRecognitionActive();
    const sonorith::RecognitionResults results
        = sonorith::BuildRecognitionResults(m_recognition_records, word, context, read);
    m_aol_word_SR_info->RemoveAll();
    auto add = [this](QTreeWidgetItem* group, const sonorith::ResultRow& r) {
        m_aol_word_SR_info->AddItem(group, { r.check, r.count, r.text, r.transcript, r.comment });
    };
    QTreeWidgetItem* correct = m_aol_word_SR_info->AddGroup(QStringLiteral("Correct Word Pronunciation"));
    QTreeWidgetItem* incorrect = m_aol_word_SR_info->AddGroup(QStringLiteral("Incorrect Word Pronunciation"));
    QTreeWidgetItem* sentences = m_aol_word_SR_info->AddGroup(QStringLiteral("Sentences"));
    add(correct, results.correct);
    for (const auto& r : results.incorrect)
        add(incorrect, r);
    for (const auto& r : results.sentences)
        add(sentences, r);
}

void TMainForm::m_aol_word_SR_infoAnchorClick(const QString& anchor)
{
    const std::string a = anchor.toLatin1().toStdString();
    if (a.rfind("play_word", 0) == 0
        || (a.rfind("play_sound", 0) == 0 && a.rfind("play_sound_video", 0) != 0)) {
        m_apl_transcriptAnchorClick(anchor);
        return;
    }
    if (a.rfind("play_sound_video", 0) == 0) {
        const std::string key = sonorith::AnchorArgument(a);
        if (!sonorith::IsAdviceSoundKey(key))
            return;
        TDownloadingSoundForm form(this);
        NavigateBrowser(
            sonorith::SiteRoot() + "/Links/MouthVideos/" + key + ".php", false, form.m_browser_sound_center);
        CenterControl(this, &form);
        form.raise();
        form.exec();
        return;
    }
    if (a == "enable_recognition" && ChantSR1)
        EnableRecognition();
}

// ---------------------------------------------------------------- calendar and mistakes notes

void TMainForm::FillLearningCalendar()
{
    if (!PlannerMonthView1)
        return;
    PlannerMonthView1->ClearItems();
    if (!sonorith::IsSafePathComponent(m_user_name))
        return;
    const std::vector<sonorith::SoundFile>* recorded = ReadRecordings(UserSoundsFolder());
    const std::vector<sonorith::CalendarItem> items = recorded
        ? sonorith::BuildLearningCalendar(*recorded, m_clock().date())
        : sonorith::LearningCalendar(UserSoundsFolder(), m_clock);
    for (const sonorith::CalendarItem& item : items) {
        // Due days orange, other days blue, each shading to white.
        PlannerMonthView1->AddItem(item.day,
            { sonorith::CalendarItemCaption(item), sonorith::CalendarItemText(item),
                item.due ? QColor(255, 128, 0) : QColor(0, 128, 255) });
    }
}

void TMainForm::m_cb_mistakeChange()
{
    m_mistake_notes = sonorith::ReadMistakeNotes(
        sonorith::MistakeNotesPath(m_program_folder, m_user_name, m_cb_mistake->currentText().toStdString()));
}
