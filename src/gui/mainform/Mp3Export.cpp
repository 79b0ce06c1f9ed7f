// The learner's word list exported as MP3 files into the learner's own
// "mp3" folder, which is then shown in the file manager.
#include "gui/mainform/MainForm.h"

#include "core/audio/Mp3Export.h"
#include "core/platform/Paths.h"
#include "gui/Messages.h"
#include "gui/WidgetHelpers.h"
#include "gui/widgets/WordsListBox.h"

#include <QBoxLayout>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QProcess>
#include <QProgressDialog>
#include <QToolButton>

#include <atomic>

using sonorith::Named;

namespace {

// The box layout under `root` that holds `widget`, searched depth first.
QBoxLayout* RowOf(QLayout* root, QWidget* widget)
{
    // Returns the first box layout, depth first, that holds the widget directly. A null root, or a
    // child item with no layout, ends that branch with null.
    if (!root)
        return nullptr;
    if (auto* box = qobject_cast<QBoxLayout*>(root); box && box->indexOf(widget) >= 0)
        return box;
    for (int i = 0; i < root->count(); ++i)
        if (QBoxLayout* found = RowOf(root->itemAt(i)->layout(), widget))
            return found;
    return nullptr;
}

} // namespace

// The button is placed right after the notepad button only when a box layout holding that button
// is found; otherwise it stays unplaced.
void TMainForm::BuildMp3Export()
{
    m_btn_export_word_mp3 = Named(new QToolButton(m_ts_word_list), "m_btn_export_word_mp3");
    m_btn_export_word_mp3->setText(tr("MP3"));
    m_btn_export_word_mp3->setToolTip(tr("Export the words as mp3 files"));
    connect(m_btn_export_word_mp3, &QToolButton::clicked, this, &TMainForm::m_btn_export_word_mp3Click);
    // Beside the list's file buttons.
    if (QBoxLayout* row = RowOf(m_ts_word_list->layout(), m_atb_notepad_word))
        row->insertWidget(row->indexOf(m_atb_notepad_word) + 1, m_btn_export_word_mp3);

    m_act_export_as_mp3 = Named(new QAction(tr("Export As Mp3"), this), "m_act_export_as_mp3");
    connect(m_act_export_as_mp3, &QAction::triggered, this, &TMainForm::m_btn_export_word_mp3Click);
    // The action goes before Exit in the menu of the menu bar's first entry. With no entries, or a
    // first entry that has no menu, it is added to no menu.
    if (QMenu* file = menuBar()->actions().isEmpty() ? nullptr : menuBar()->actions().first()->menu())
        file->insertAction(m_act_exit, m_act_export_as_mp3);
}

std::string TMainForm::Mp3ExportFolder() const
{
    // The folder is <program folder>/<user name>/mp3.
    return sonorith::JoinPath(sonorith::JoinPath(m_program_folder, m_user_name), "mp3");
}

bool TMainForm::EncodeMp3(const std::string& source, const std::string& target)
{
    return sonorith::EncodeMp3(source, target);
}

// The steps run in this order: create the folder, refuse an empty list, offer to clear old MP3
// files, plan one job per list item, then export with progress. A failure to create the folder or
// an empty list stops before anything is removed.
void TMainForm::m_btn_export_word_mp3Click()
{
    const std::string folder = Mp3ExportFolder();
    if (!sonorith::CreateFolder(folder)) {
        ShowMessageForm(this, "Error", "\n\nThe folder " + folder + " could not be created.");
        return;
    }
    const int n = m_lwb_review_words->GetCount();
    if (n == 0) {
        ShowMessageForm(this, "Warning", "\n\nPlease make sure that there are words in your list.");
        return;
    }
    const std::vector<std::string> previous = sonorith::Mp3FilesIn(folder);
    if (!previous.empty()
        && sonorith::AskYesNo(this,
            tr("Would you like to remove all the previous mp3 files from this directory?"),
            QStringLiteral("Message"))) {
        // Old files are removed only on a yes; a no keeps them beside the new ones.
        for (const std::string& name : previous)
            QFile::remove(QString::fromLocal8Bit(sonorith::JoinPath(folder, name).c_str()));
    }

    std::vector<std::string> items;
    for (int i = 0; i < n; ++i)
        items.push_back(m_lwb_review_words->GetItemText(i));
    const std::vector<sonorith::Mp3Job> jobs = sonorith::PlanMp3Export(items, UserSoundsFolder(), folder);

    // Each word takes a moment; a long list shows how far it got and can be stopped.
    QProgressDialog progress(tr("Exporting the words as mp3 files..."), tr("Stop"), 0, int(jobs.size()), this);
    progress.setWindowTitle(tr("Export As Mp3"));
    progress.setWindowModality(Qt::WindowModal);
    // The dialog stays hidden unless the export takes longer than this delay in milliseconds.
    progress.setMinimumDuration(m_mp3_progress_delay);
    std::atomic<bool> cancel { false };
    const sonorith::Mp3ExportResult result = sonorith::ExportMp3Files(
        jobs,
        [&](int done, int) {
            // For a window-modal dialog, setValue processes events, which is how a click on Stop
            // is seen while the export runs; the flag is then set through the shared atomic.
            progress.setValue(done);
            if (progress.wasCanceled())
                cancel = true;
        },
        &cancel);
    // Hides the dialog before any result message is shown.
    progress.reset();

    // A stopped export returns here and does not open the folder.
    if (result.cancelled) {
        // Stopped by the learner: say how far it got, not that all was saved.
        sonorith::ShowInformationBox(this,
            tr("The export was stopped. %1 of %2 mp3 files have been saved in %3")
                .arg(result.written)
                .arg(jobs.size())
                .arg(QString::fromLocal8Bit(folder.c_str())),
            QStringLiteral("information"));
        return;
    }
    // The counts come first, then one line for each failure; the folder is still opened after this
    // message.
    if (!result.failures.empty()) {
        std::string text = "\n\n" + std::to_string(result.written) + " of " + std::to_string(jobs.size())
            + " mp3 files have been saved in " + folder + ".";
        for (const std::string& failure : result.failures)
            text += "\n" + failure;
        ShowMessageForm(this, "Error", text);
    } else {
        sonorith::ShowInformationBox(this,
            QStringLiteral("The mp3 files have been saved in ") + QString::fromLocal8Bit(folder.c_str()),
            QStringLiteral("information"));
    }
    // A set m_open_folder hook takes the place of the desktop opener.
    if (m_open_folder)
        m_open_folder(folder);
    else
        // The folder as one argument of the desktop's opener: no shell reads it.
        QProcess::startDetached(QStringLiteral("xdg-open"), { QString::fromLocal8Bit(folder.c_str()) });
}
