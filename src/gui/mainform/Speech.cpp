// The main window's speech and progress glue used around start-up.
#include "gui/mainform/MainForm.h"

#include "core/platform/SpeechRecognizer.h"

#include <QActionGroup>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

void TMainForm::ShowNoEngineAlert()
{
    ShowSpeechAlert("m_aav_no_sr",
        tr("The speech recognition engine is not found. Please install the package pocketsphinx-en-us "
           "(apt-get install pocketsphinx-en-us) to check your pronunciation by speaking."),
        15000);
}

void TMainForm::SetUpSpeechRecognition()
{
    ChantSR1 = new sonorith::SpeechRecognizer(this);
    ChantSR1->setObjectName(QStringLiteral("ChantSR1"));
    m_pm_speech_recognition = new QMenu(this);
    m_pm_speech_recognition->setObjectName(QStringLiteral("m_pm_speech_recognition"));
    m_agb_speech_recognition = new QToolButton(this);
    m_agb_speech_recognition->setObjectName(QStringLiteral("m_agb_speech_recognition"));
    m_agb_speech_recognition->setText(tr("Speech Recognition"));
    m_agb_speech_recognition->setToolTip(tr("Speech Recognition"));
    m_agb_speech_recognition->setMenu(m_pm_speech_recognition);
    m_agb_speech_recognition->setPopupMode(QToolButton::MenuButtonPopup);
    m_aqatb_top_menu_bar->addWidget(m_agb_speech_recognition);
    connect(m_agb_speech_recognition, &QToolButton::clicked, this, &TMainForm::EnableRecognition);

    const int engines = ChantSR1->GetResourceCount();
    if (engines <= 0) {
        ShowNoEngineAlert();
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
}

void TMainForm::DefineVoiceCommands()
{
    using sonorith::SpeechRecognizer;
    if (!ChantSR1 || ChantSR1->GetResourceCount() <= 0)
        return;
    m_dictation_grammar_id = ChantSR1->DefineResource(SpeechRecognizer::Dictation, QStringLiteral("text"));
    m_command_grammar_id
        = ChantSR1->DefineResource(SpeechRecognizer::CommandGrammar, QStringLiteral("Start Listening"));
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
    if (ChantSR1->GetResourceCount() <= 0)
        ShowNoEngineAlert();
    if (!ChantSR1->IsResourceEnabled(SpeechRecognizer::CommandGrammar, m_command_grammar_id))
        ChantSR1->EnableResource(SpeechRecognizer::CommandGrammar, m_command_grammar_id);
    if (!ChantSR1->IsResourceEnabled(SpeechRecognizer::Dictation, m_dictation_grammar_id))
        ChantSR1->EnableResource(SpeechRecognizer::Dictation, m_dictation_grammar_id);
    for (std::int32_t id : m_voice_command_ids)
        ChantSR1->EnableResource(SpeechRecognizer::VoiceCommand, id);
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
