// The main window's speech and progress glue used around start-up.
#include "gui/mainform/MainForm.h"

#include <QTreeWidget>

void TMainForm::SetUpSpeechRecognition()
{
}

void TMainForm::DefineVoiceCommands()
{
}

void TMainForm::DisableDictation()
{
}

void TMainForm::FillLearningCalendar()
{
}

void TMainForm::AddReportItem(QTreeWidgetItem* group, const std::string& word, const std::string& record,
    int target, bool checked)
{
    const sonorith::ScoreRecord r = sonorith::ParseScoreRecord(record);
    auto* item = new QTreeWidgetItem(group);
    const QString w = QString::fromLocal8Bit(word.c_str());
    const auto ipa = m_ipa_transcriptions.find(word);
    item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    item->setText(1, w);
    item->setText(2, w);
    item->setText(4, ipa == m_ipa_transcriptions.end() ? QString() : QString::fromLocal8Bit(ipa->second.c_str()));
    item->setText(5, QString::number(r.right));
    item->setText(6, QString::number(r.wrong));
    item->setText(7, QString::fromLocal8Bit(r.date.c_str()));
    item->setText(8, QString::number(target > 0 ? r.right * 100 / target : 0));
}
