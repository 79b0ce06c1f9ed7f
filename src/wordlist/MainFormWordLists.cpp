// The main window's word-list glue used around start-up.
#include "app/MainForm.h"

#include "platform/Paths.h"
#include "wordlist/WordsListBox.h"
#include "wordlist/WordsListSubject.h"

#include <QCheckBox>
#include <QDir>

#include <algorithm>

// Does nothing once the observer has no form. A word list's copy notification relists the found
// words and stops there; IsWordsCopied is true only during the Notify inside NotifyWordsCopied.
// Any other word-list notification stores the list's current word in the form, and subjects of
// other types change nothing.
void MainFormObserver::Update(Subject* subject)
{
    if (!m_main_form)
        return;
    auto* list = dynamic_cast<WordsListSubject*>(subject);
    if (list && list->IsWordsCopied()) {
        m_main_form->RelistFindWords();
        return;
    }
    if (list)
        m_main_form->m_current_word = list->GetCurrentWord();
}

// Appends the program's two sound folders to the caller's own vector, so the caller sees them too.
// It then gathers the .wav names of each folder that exists and hands that one sorted list to the
// lists. Only the eight pattern lists check sound files, and only while the word list file is
// Advanced.lst. The similar-word lists never check, and the alphabet list keeps its earlier
// setting.
bool TMainForm::ApplySoundSources(std::vector<std::string>& folders)
{
    folders.push_back(sonorith::JoinPath(m_program_folder, "Sounds\\Samples"));
    folders.push_back(sonorith::JoinPath(m_program_folder, "Sounds"));

    // The names of the recordings in every folder; a disabled "-false" entry
    // names no folder and adds nothing.
    std::vector<std::string> names;
    for (const std::string& folder : folders) {
        const QDir dir(QString::fromLocal8Bit(sonorith::NativePath(folder).c_str()));
        if (!dir.exists())
            continue;
        for (const QString& name : dir.entryList({ QStringLiteral("*.wav") }, QDir::Files, QDir::NoSort))
            names.push_back(name.toLocal8Bit().toStdString());
    }
    // std::sort compares bytes, so upper-case names come before lower-case ones, and a name found
    // in two folders appears twice.
    std::sort(names.begin(), names.end());

    const bool advanced = m_word_list_file == "Advanced.lst";
    for (TWordsListBox* list : { m_lb_vwords_1, m_lb_vwords_2, m_lb_cwords_1, m_lb_cwords_2, m_lb_silent_letter,
             m_lb_double_letter, m_lb_two_vowel, m_lb_end_D_or_S }) {
        list->SetWordsList(names);
        list->CheckFileExist(advanced);
    }
    for (TWordsListBox* list : { m_lb_alphabet, m_lb_similar_cwords, m_lb_similar_vwords })
        list->SetWordsList(names);
    m_lb_similar_cwords->CheckFileExist(false);
    m_lb_similar_vwords->CheckFileExist(false);

    // All fourteen lists play from the same folders, including the ones that were given no names.
    for (TWordsListBox* list : { m_lb_vwords_1, m_lb_vwords_2, m_lb_cwords_1, m_lb_cwords_2, m_lb_silent_letter,
             m_lb_double_letter, m_lb_two_vowel, m_lb_end_D_or_S, m_lwb_all_words, m_lb_alphabet,
             m_lb_similar_cwords, m_lb_similar_vwords, m_wlb_short_words, m_wlb_long_words })
        list->SetSoundsDirectories(folders);
    return false;
}

// The file name is always kept for the next ApplySoundSources. Only Advanced.lst clears the
// learner's words and gives the empty list to ten lists; the similar-word, short and long lists
// keep theirs.
void TMainForm::ApplyLearnerWordList(const std::string& wordListFile)
{
    m_word_list_file = wordListFile;
    if (wordListFile != "Advanced.lst")
        return;
    m_learner_words.clear();
    for (TWordsListBox* list : { m_lb_vwords_1, m_lb_vwords_2, m_lb_cwords_1, m_lb_cwords_2, m_lb_silent_letter,
             m_lb_double_letter, m_lb_two_vowel, m_lb_end_D_or_S, m_lb_alphabet, m_lwb_all_words })
        list->SetWords(m_learner_words);
}

void TMainForm::RelistFindWords()
{
}

void TMainForm::OnDisplayTipCheck()
{
}
