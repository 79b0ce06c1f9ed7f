// The main window's speech and progress glue used around start-up.
#include "gui/mainform/MainForm.h"

#include "core/platform/Paths.h"
#include "core/platform/SpeechRecognizer.h"
#include "core/speech/PracticeJudging.h"
#include "core/speech/Vocabulary.h"
#include "core/wordlist/SoundSources.h"
#include "gui/Messages.h"
#include "gui/WidgetHelpers.h"
#include "gui/widgets/AlertWindow.h"
#include "gui/widgets/WordsListBox.h"

#include <QActionGroup>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>

#include <algorithm>

using sonorith::Named;

void TMainForm::ShowNoEngineAlert()
{
    ShowSpeechAlert("m_aav_no_sr",
        tr("The speech recognition engine is not found on your computer. Please click "
           "<a href=\"/Files/srsdk.php\">here</a> to see how to install it (the package "
           "pocketsphinx-en-us)."),
        15000);
}

void TMainForm::BuildSpeechRecognitionPage()
{
    m_ts_speech_recognition = Named(new QWidget(m_pc_word_list), "m_ts_speech_recognition");
    m_pc_word_list->addTab(m_ts_speech_recognition, tr("Speech Recognition"));
    auto* layout = new QVBoxLayout(m_ts_speech_recognition);
    layout->setContentsMargins(4, 4, 4, 4);

    layout->addWidget(new QLabel(tr("What you said:"), m_ts_speech_recognition));
    Memo1 = Named(new QPlainTextEdit(m_ts_speech_recognition), "Memo1");
    Memo1->setReadOnly(true);
    Memo1->setPlaceholderText(
        tr("Enable speech recognition and say a word: what the computer heard shows here."));
    layout->addWidget(Memo1, 2);
    layout->addWidget(new QLabel(tr("Words to work on:"), m_ts_speech_recognition));
    m_mm_mistake = Named(new QPlainTextEdit(m_ts_speech_recognition), "m_mm_mistake");
    layout->addWidget(m_mm_mistake, 1);

    m_cb_show_sr_floating_window = Named(
        new QCheckBox(tr("Show Mini Word Window"), m_ts_speech_recognition), "m_cb_show_sr_floating_window");
    m_cb_show_sr_floating_window->setChecked(true);
    connect(m_cb_show_sr_floating_window, &QCheckBox::clicked, this,
        &TMainForm::m_cb_show_sr_floating_windowClick);
    m_cb_speech_recognition
        = Named(new QCheckBox(tr("Speech Recognition Compatible"), m_ts_speech_recognition),
            "m_cb_speech_recognition");
    m_cb_check_my_pronunciation_against_similar_words
        = Named(new QCheckBox(tr("Check My Pronunciation Against the Words Above"), m_ts_speech_recognition),
            "m_cb_check_my_pronunciation_against_similar_words");
    m_cb_remove_correct_answer
        = Named(new QCheckBox(tr("Remove the correct answer"), m_ts_speech_recognition),
            "m_cb_remove_correct_answer");
    m_cb_remove_correct_answer->hide();
    for (QCheckBox* option : { m_cb_show_sr_floating_window, m_cb_speech_recognition,
             m_cb_check_my_pronunciation_against_similar_words, m_cb_remove_correct_answer })
        layout->addWidget(option);

    auto* row = new QHBoxLayout;
    AdvGlowButton8
        = Named(new QPushButton(tr("Disable Speech Recognition"), m_ts_speech_recognition), "AdvGlowButton8");
    // The button offers what the mini word window offers: to switch
    // recognition off while it is on, on while it is off.
    connect(AdvGlowButton8, &QPushButton::clicked, this, [this] {
        if (IsRecognitionActive())
            m_mi_disable_srClick();
        else
            EnableRecognition();
    });
    row->addWidget(AdvGlowButton8);
    row->addStretch(1);
    layout->addLayout(row);

    // The vocabulary the command grammar listens for, kept out of sight.
    m_lb_sr_words = Named(new QListWidget(m_ts_speech_recognition), "m_lb_sr_words");
    m_lb_sr_words->hide();
    connect(m_lb_sr_words, &QListWidget::itemClicked, this, &TMainForm::m_lb_sr_wordsClick);
    m_cb_play_word_on_sel = Named(
        new QCheckBox(tr("Play word on selection"), m_ts_speech_recognition), "m_cb_play_word_on_sel");
    m_cb_play_word_on_sel->setChecked(true);
    m_cb_play_word_on_sel->hide();
    LoadRecognitionVocabulary();

    connect(m_pc_word_list, &QTabWidget::currentChanged, this, &TMainForm::m_pg_middle_sectionChange);
}

void TMainForm::LoadRecognitionVocabulary()
{
    std::vector<std::string> entries;
    sonorith::ReadVocabulary(sonorith::JoinPath(m_program_folder, sonorith::kVocabularyFile), entries);
    m_lb_sr_words->clear();
    for (const std::string& entry : entries)
        m_lb_sr_words->addItem(QString::fromLatin1(entry.c_str()));
}

void TMainForm::PractiseInRecognizer()
{
    if (!ChantSR1)
        return;
    // The word judged against, and the words of the list it was taken from:
    // up to a hundred around the chosen row, so that a long list does not
    // turn the grammar back into the whole vocabulary.
    std::vector<std::string> list;
    if (const TWordsListBox* box = m_focused_list_box; box && box->GetCount() > 0) {
        const int count = box->GetCount();
        const int first = std::clamp(box->GetItemIndex() - 50, 0, std::max(0, count - 100));
        for (int row = first; row < std::min(count, first + 100); ++row) {
            std::string word = box->GetItemText(row);
            TWordsListBox::GetOriginalWord(word);
            list.push_back(word);
        }
    }
    ChantSR1->SetPractice(m_ed_word->text(), list);
}

void TMainForm::SetUpSpeechRecognition()
{
    BuildSpeechRecognitionPage();
    ChantSR1 = new sonorith::SpeechRecognizer(this);
    ChantSR1->setObjectName(QStringLiteral("ChantSR1"));
    auto rules = std::make_unique<sonorith::PracticeJudging>();
    rules->SetCommonWordsFile(sonorith::JoinPath(m_program_folder, "common_words.txt"));
    ChantSR1->SetRules(std::move(rules));
    connect(ChantSR1, &sonorith::SpeechRecognizer::HasCommand, this, &TMainForm::ChantSR1CCSRHasCommand);
    connect(ChantSR1, &sonorith::SpeechRecognizer::HasPhrase, this, &TMainForm::ChantSR1CCSRHasPhrase);
    connect(ChantSR1, &sonorith::SpeechRecognizer::HasText, this, &TMainForm::ChantSR1CCSRHasText);
    connect(ChantSR1, &sonorith::SpeechRecognizer::CaptureFailed, this, &TMainForm::ChantSR1CaptureFailed);
    // The recognizer listens for the word in the word box as soon as it is there.
    connect(m_ed_word, &QLineEdit::textChanged, this, &TMainForm::PractiseInRecognizer);
    m_pm_speech_recognition = new QMenu(this);
    m_pm_speech_recognition->setObjectName(QStringLiteral("m_pm_speech_recognition"));
    m_agb_speech_recognition = new QToolButton(this);
    m_agb_speech_recognition->setObjectName(QStringLiteral("m_agb_speech_recognition"));
    m_agb_speech_recognition->setText(tr("Speech Recognition"));
    m_agb_speech_recognition->setToolTip(tr("Speech Recognition"));
    m_agb_speech_recognition->setMenu(m_pm_speech_recognition);
    m_agb_speech_recognition->setPopupMode(QToolButton::MenuButtonPopup);
    // Last on the quick-settings bar: the top bar before it keeps one row,
    // which its hidden options widen.
    m_atb_quick_settings->addWidget(m_agb_speech_recognition);
    connect(m_agb_speech_recognition, &QToolButton::clicked, this, &TMainForm::EnableRecognition);
    // The main menu's speech entry opens the same menu: its engines and the
    // item that disables recognition. Alt+S opens it, as each title of the
    // bar opens by its letter.
    m_pm_speech_recognition->setTitle(tr("&Speech Recognition && Text to Speech"));
    m_act_vista_speech_recognition = m_pm_speech_recognition->menuAction();
    m_act_vista_speech_recognition->setObjectName(QStringLiteral("m_act_vista_speech_recognition"));
    menuBar()->addMenu(m_pm_speech_recognition);
    connect(m_pm_speech_recognition, &QMenu::aboutToShow, this, &TMainForm::SpeechRecognition1Click);

    const int engines = ChantSR1->GetResourceCount();
    if (engines <= 0) {
        ShowNoEngineAlert();
        ShowRecognitionState();
        return;
    }
    auto* group = new QActionGroup(m_pm_speech_recognition);
    for (int i = 0; i < engines; ++i) {
        QAction* item = m_pm_speech_recognition->addAction(ChantSR1->EngineName(i));
        item->setCheckable(true);
        group->addAction(item);
        connect(item, &QAction::triggered, this, &TMainForm::EnableRecognition);
    }
    QAction* disable = m_pm_speech_recognition->addAction(tr("Disable Speech Recognition"));
    disable->setCheckable(true);
    group->addAction(disable);
    connect(disable, &QAction::triggered, this, &TMainForm::m_mi_disable_srClick);
    ShowRecognitionState();
}

void TMainForm::ShowRecognitionState()
{
    const bool active = IsRecognitionActive();
    // The items are one choice: the engine that listens (the first), or none.
    const QList<QAction*> items = m_pm_speech_recognition->actions();
    if (!items.isEmpty())
        (active ? items.front() : items.back())->setChecked(true);
    if (AdvGlowButton8)
        AdvGlowButton8->setText(active ? tr("Disable Speech Recognition") : tr("Enable Speech Recognition"));
}

void TMainForm::SpeechRecognition1Click()
{
    // Opening the entry only shows what it holds.
}

void TMainForm::DefineVoiceCommands()
{
    using sonorith::SpeechRecognizer;
    if (!ChantSR1 || ChantSR1->GetResourceCount() <= 0)
        return;
    // The model loads on its own thread from here on: nothing below waits for it.
    m_dictation_grammar_id = ChantSR1->DefineResource(SpeechRecognizer::Dictation, QStringLiteral("text"));
    std::vector<std::string> vocabulary;
    for (int i = 0; i < m_lb_sr_words->count(); ++i)
        vocabulary.push_back(m_lb_sr_words->item(i)->text().toStdString());
    m_command_grammar_id = ChantSR1->DefineResource(SpeechRecognizer::CommandGrammar,
        QStringLiteral("Start Listening"), sonorith::VocabularyPhrases(vocabulary));
    // The key codes the word lists act on: left arrow, right arrow, Enter.
    const std::pair<const char*, int> commands[]
        = { { "Last Group", 37 }, { "Next Group", 39 }, { "Enter", 13 } };
    for (std::size_t i = 0; i < m_voice_command_ids.size(); ++i)
        m_voice_command_ids[i] = ChantSR1->DefineResource(
            SpeechRecognizer::VoiceCommand, QString::fromLatin1(commands[i].first), {}, commands[i].second);
}

void TMainForm::EnableRecognition()
{
    using sonorith::SpeechRecognizer;
    if (ChantSR1->GetResourceCount() <= 0) {
        ShowNoEngineAlert();
        return;
    }
    bool listening = true;
    if (!ChantSR1->IsResourceEnabled(SpeechRecognizer::CommandGrammar, m_command_grammar_id))
        listening = ChantSR1->EnableResource(SpeechRecognizer::CommandGrammar, m_command_grammar_id);
    if (listening && !ChantSR1->IsResourceEnabled(SpeechRecognizer::Dictation, m_dictation_grammar_id))
        listening = ChantSR1->EnableResource(SpeechRecognizer::Dictation, m_dictation_grammar_id);
    if (listening)
        for (std::int32_t id : m_voice_command_ids)
            ChantSR1->EnableResource(SpeechRecognizer::VoiceCommand, id);
    ShowRecognitionState();
    // A practice page on show offered to switch recognition on: it now
    // offers to switch it off, as the menu and the tab do.
    if (IsRecognitionActive() && m_aaw_show_word && !m_aaw_show_word->Lines().isEmpty())
        BuildAutoPlayPage(false);
    if (listening || ChantSR1->CaptureError().isEmpty())
        return;
    // Without a microphone nothing would be heard: recognition stays off
    // and the learner is told why, as the recorder tells it.
    const QString error = ChantSR1->CaptureError();
    m_mi_disable_srClick();
    sonorith::ShowErrorBox(this,
        tr("Speech recognition cannot listen: %1. Please connect a microphone and try again.").arg(error));
}

void TMainForm::m_mi_disable_srClick()
{
    using sonorith::SpeechRecognizer;
    const QList<QAction*> items = m_pm_speech_recognition->actions();
    for (QAction* item : items)
        item->setChecked(item == items.back());
    ChantSR1->DisableResource(SpeechRecognizer::CommandGrammar, m_command_grammar_id);
    if (ChantSR1->IsResourceEnabled(SpeechRecognizer::Dictation, m_dictation_grammar_id))
        ChantSR1->DisableResource(SpeechRecognizer::Dictation, m_dictation_grammar_id);
    // The voice commands go off too: a learner who disabled recognition
    // expects the microphone to be closed, not to keep listening for them.
    for (std::int32_t id : m_voice_command_ids)
        ChantSR1->DisableResource(SpeechRecognizer::VoiceCommand, id);
    ShowRecognitionState();
    BuildAutoPlayPage(false);
    ShowMiniWordWindow();
}

void TMainForm::m_pg_middle_sectionChange()
{
    if (IsRecognitionActive() || m_pc_word_list->currentWidget() != m_ts_speech_recognition)
        return;
    ShowSpeechAlert("m_aav_sr_available2",
        tr("Sonorith has speech recognition solution to help you check your pronunciation. To enable the "
           "speech recognition, click <a href=\"enable_recognition\">here</a>."),
        15000);
}

void TMainForm::m_lb_sr_wordsClick()
{
    QListWidgetItem* item = m_lb_sr_words->currentItem();
    if (!m_cb_play_word_on_sel->isChecked() || !item || m_auto_play_running != 0 || m_mini_window_shown != 0)
        return;
    SayWord(item->text().toStdString(), true, false, false, true);
}

void TMainForm::m_aav_no_srAnchorClick(const QString& anchor)
{
    const QString address = QString::fromStdString(sonorith::SiteRoot()) + anchor;
    const QUrl url(address);
    if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) {
        QDesktopServices::openUrl(url);
        return;
    }
    // The program's own site cannot be opened by another browser: it shows
    // on the web-browser page.
    m_IEAddress->setEditText(address);
    m_sb_goClick();
}

bool TMainForm::IsRecognitionActive() const
{
    using sonorith::SpeechRecognizer;
    return ChantSR1
        && (ChantSR1->IsResourceEnabled(SpeechRecognizer::Dictation, m_dictation_grammar_id)
            || ChantSR1->IsResourceEnabled(SpeechRecognizer::CommandGrammar, m_command_grammar_id));
}

void TMainForm::DisableDictation()
{
    if (ChantSR1)
        ChantSR1->DisableResource(sonorith::SpeechRecognizer::Dictation, m_dictation_grammar_id);
}
