// Exercise loading: the start-up dialog again while the program runs, the
// chosen list's words as the lists' restriction; and the vowel list's export
// as command links to the words like each of its words.
#include "gui/mainform/MainForm.h"

#include "core/platform/Paths.h"
#include "core/wordlist/ExerciseWords.h"
#include "core/wordlist/Markup.h"
#include "core/wordlist/WordListExport.h"
#include "gui/WidgetHelpers.h"
#include "gui/widgets/WordsListBox.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

void TMainForm::BuildExerciseLoading()
{
    m_act_load_exercise = new QAction(tr("Login"), this);
    m_act_load_exercise->setObjectName(QStringLiteral("m_act_load_exercise"));
    m_act_load_exercise->setToolTip(tr("Choose another exercise or word list"));
    connect(m_act_load_exercise, &QAction::triggered, this, &TMainForm::m_act_load_exerciseExecute);
    for (QObject* owner : m_act_exit->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(owner))
            menu->insertAction(menu->actions().value(0), m_act_load_exercise);

    // The first vowel slot's export stays hidden, as its page was made.
    SpeedButton6 = sonorith::NamedToolButton(m_lb_vwords_1->parentWidget(), "SpeedButton6", tr("Export"),
        tr("Export the vowel list's words as links to their similar words"));
    SpeedButton6->hide();
    connect(SpeedButton6, &QToolButton::clicked, this, &TMainForm::SpeedButton6Click);
}

void TMainForm::ReadLearnerWordList()
{
    m_learner_words
        = sonorith::ReadExerciseWords(m_program_folder, m_user_name, m_exercise_name, m_word_list_file);
    for (TWordsListBox* list :
        { m_lb_vwords_1, m_lb_vwords_2, m_lb_cwords_1, m_lb_cwords_2, m_lb_silent_letter, m_lb_double_letter,
            m_lb_two_vowel, m_lb_end_D_or_S, m_lb_alphabet, m_lwb_all_words })
        list->SetWords(m_learner_words);
}

void TMainForm::RelistSoundWordLists()
{
    for (TWordsListBox* list : { m_lb_vwords_1, m_lb_vwords_2, m_lb_cwords_1, m_lb_cwords_2 })
        SetupSoundListBox(list);
}

void TMainForm::m_act_load_exerciseExecute()
{
    // The dialog may log another learner in: what belongs to the learner on
    // show is kept first, and a note that cannot be kept keeps the learner.
    if (!SaveNote())
        return;
    SaveSelectedWords();
    SaveDisplaySettings();
    const std::string user = m_user_name;
    ShowLoginDialog();
    if (m_user_name != user) {
        m_selected_words.clear();
        LoadSelectedWords();
        LoadDisplaySettings();
        for (TWordsListBox* list : { m_lb_vwords_1, m_lb_vwords_2, m_lb_similar_vwords, m_lb_cwords_1,
                 m_lb_cwords_2, m_lb_similar_cwords, m_lb_silent_letter, m_lb_double_letter, m_lb_two_vowel,
                 m_lb_end_D_or_S, m_lwb_review_words })
            list->SetUserInformation(m_program_folder, m_user_name);
        ReadScores();
        LoadNoteOfTheDay();
        // A learning-list file opened for the last learner is not this
        // one's: the list shown and its saves follow the new folder.
        m_learning_list_file.clear();
        RelistFindWords();
        FillLearningCalendar();
    }
    ReadLearnerWordList();
    RelistSoundWordLists();
}

void TMainForm::SpeedButton6Click()
{
    // The links name the first slot's vowel: without one they would list nothing.
    if (!m_selected_vowel_1 && m_lb_vwords_1->GetCount() > 0) {
        ShowMessageForm(this, "Error", "\n\nPlease choose a vowel sound first.");
        return;
    }
    const std::string path
        = ChooseExportFile(sonorith::JoinPath(m_program_folder, m_exercise_name), m_user_name + ".lst");
    if (path.empty())
        return;
    const std::string sound = m_selected_vowel_1 ? m_selected_vowel_1->objectName().mid(5).toStdString() : "";
    std::vector<std::string> lines;
    for (int r = 0; r < m_lb_vwords_1->GetCount(); ++r) {
        const std::string word = sonorith::ExportMarkedWord(m_lb_vwords_1->GetItemText(r));
        std::string mask = word;
        sonorith::KeepBasicLetters(mask);
        std::string letters = mask;
        sonorith::RemoveSymbols(letters);
        m_lb_similar_vwords->Clear();
        if (LoadIndexFolder(mask, word, m_lb_similar_vwords, "Vowels"))
            lines.push_back(sonorith::VowelLinkLine(sound, letters));
    }
    WriteExport(path, lines);
}
