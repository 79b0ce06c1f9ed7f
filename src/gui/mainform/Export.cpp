// The sound pages' word-list exports: the consonant list as command links to
// its similar words, the vowel list as marked words.
#include "gui/mainform/MainForm.h"

#include "core/platform/Paths.h"
#include "core/platform/TextFile.h"
#include "core/wordlist/Markup.h"
#include "core/wordlist/WordListExport.h"
#include "core/wordlist/WordListFiles.h"
#include "gui/widgets/WordsListBox.h"

#include <QDir>
#include <QFileDialog>

// Writes the lines whole and says how it went: a failed write is never
// followed by the "saved" message.
void TMainForm::WriteExport(const std::string& path, const std::vector<std::string>& lines)
{
    std::string error;
    if (!sonorith::WriteFileAtomic(path, sonorith::ListFileBytes(lines), &error)) {
        ShowMessageForm(this, "Error", "\n\nThe word list could not be saved to " + path + ". " + error);
        return;
    }
    ShowMessageForm(this, "Information", "\nThe word list has been saved to " + path);
}

std::string TMainForm::ChooseExportFile(const std::string& folder, const std::string& name)
{
    if (m_choose_export_file)
        return m_choose_export_file(folder, name);
    QString chosen = QFileDialog::getSaveFileName(this, tr("Export the word list"),
        QString::fromLocal8Bit(sonorith::JoinPath(folder, name).c_str()), tr("Word List (*.lst)"));
    if (!chosen.isEmpty() && !chosen.endsWith(QLatin1String(".lst")))
        chosen += QLatin1String(".lst");
    return chosen.toLocal8Bit().toStdString();
}

void TMainForm::SpeedButton2Click()
{
    // Without a chosen sound there is no word list for the links to name.
    if (!m_selected_consonant_1) {
        ShowMessageForm(this, "Error", "\n\nPlease choose a consonant sound first.");
        return;
    }
    const std::string path
        = ChooseExportFile(sonorith::JoinPath(m_program_folder, m_exercise_name), m_user_name + ".lst");
    if (path.empty())
        return;
    const std::string sound = m_selected_consonant_1->objectName().mid(5).toStdString();
    std::vector<std::string> lines;
    for (int r = 0; r < m_lb_cwords_1->GetCount(); ++r) {
        const std::string marked = sonorith::ExportMarkedWord(m_lb_cwords_1->GetItemText(r));
        std::string mask = marked;
        sonorith::KeepBasicLetters(mask);
        std::string bare = marked;
        sonorith::RemoveSymbols(bare);
        m_lb_similar_cwords->Clear();
        if (LoadIndexFolder(mask, bare, m_lb_similar_cwords, "Consonants"))
            lines.push_back(sonorith::ConsonantExportLine(sound, bare));
    }
    WriteExport(path, lines);
}

void TMainForm::AdvGlowButton3Click()
{
    if (!m_selected_vowel_1) {
        ShowMessageForm(this, "Error", "\n\nPlease choose a vowel sound first.");
        return;
    }
    const std::string path = ChooseExportFile(sonorith::JoinPath(m_program_folder, m_exercise_name),
        sonorith::VowelExportFileName(
            m_selected_vowel_1->objectName().toStdString(), m_lb_vwords_1->GetCurrentFormat()));
    if (path.empty())
        return;
    std::vector<std::string> lines;
    for (int r = 0; r < m_lb_vwords_1->GetCount(); ++r) {
        m_lb_similar_vwords->Clear();
        lines.push_back(sonorith::ExportMarkedWord(m_lb_vwords_1->GetItemText(r)));
    }
    WriteExport(path, lines);
}

void TMainForm::m_btn_save_sound_namesClick()
{
    // The learner's folder is made when missing; without it the dialog starts where the system says.
    const std::string folder = sonorith::JoinPath(m_program_folder, m_user_name);
    QDir().mkpath(QString::fromLocal8Bit(folder.c_str()));
    const std::string path = ChooseExportFile(folder, m_user_name + ".lst");
    if (path.empty())
        return;
    // The rows are recordings: the word is the name without its ".wav".
    std::vector<std::string> lines;
    for (int r = 0; r < m_lwb_selected_words->GetCount(); ++r) {
        const std::string row = m_lwb_selected_words->GetItemText(r);
        const bool wav = row.size() > 4 && row.compare(row.size() - 4, 4, ".wav") == 0;
        lines.push_back(wav ? row.substr(0, row.size() - 4) : row);
    }
    WriteExport(path, lines);
}
