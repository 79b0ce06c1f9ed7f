// The "Transcript" page and the symbols of single words: the text the
// learner types, written in phonetic symbols whose links play their sounds.
#include "gui/mainform/MainForm.h"

#include "core/catalogue/Transcript.h"
#include "core/platform/Paths.h"
#include "core/platform/SoundPlayer.h"
#include "gui/widgets/TranscriptDocument.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextEdit>

namespace {
sonorith::PhoneticAlphabet Alphabet(bool apa)
{
    return apa ? sonorith::PhoneticAlphabet::Apa : sonorith::PhoneticAlphabet::Ipa;
}
} // namespace

QString TMainForm::WordToHtml(const std::string& word) const
{
    return sonorith::WordToHtml(
        word, m_use_apa ? m_apa_transcriptions : m_ipa_transcriptions, Alphabet(m_use_apa));
}

void TMainForm::m_rich_edit_textChange()
{
    RenderTranscript(0, 0);
}

void TMainForm::RenderTranscript(int selectionStart, int selectionEnd)
{
    if (!m_apl_transcript || !m_rich_edit_text)
        return;
    sonorith::TranscriptOptions options;
    options.alphabet = Alphabet(m_use_apa);
    options.size_text = AdvOfficeFontSizeSelector_Transcript
        ? AdvOfficeFontSizeSelector_Transcript->currentText()
        : QStringLiteral("12");
    options.selection_start = selectionStart;
    options.selection_end = selectionEnd;
    const QString text = m_rich_edit_text->toPlainText();
    const QStringList lines = text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    // Only what changed is rendered and rewritten: a keystroke in a long
    // text must cost no more than in a short one.
    if (!m_transcript_document)
        m_transcript_document = new TranscriptDocument(m_apl_transcript);
    m_transcript_document->Show(lines, m_use_apa ? m_apa_transcriptions : m_ipa_transcriptions, options);
}

void TMainForm::m_rich_edit_textSelectionChange()
{
    const QTextCursor cursor = m_rich_edit_text->textCursor();
    if (cursor.selectedText().isEmpty())
        return;
    RenderTranscript(cursor.selectionStart(), cursor.selectionEnd());
}

void TMainForm::AdvOfficeFontSizeSelector_TranscriptChange()
{
    m_rich_edit_textChange();
}

void TMainForm::choose_phonetic(QObject* sender)
{
    if (sender == m_act_use_IPA)
        m_use_apa = false;
    else if (sender == m_act_use_APA)
        m_use_apa = true;
    if (m_cb_APA)
        m_cb_APA->setChecked(m_use_apa);
    OnAPAClick(sender);
}

void TMainForm::m_apl_transcriptAnchorClick(const QString& anchor)
{
    const sonorith::TranscriptAnchor a = sonorith::ParseTranscriptAnchor(anchor.toStdString());
    if (a.kind == sonorith::TranscriptAnchor::SayWord) {
        SayWord(a.value, true, false, false, true);
        return;
    }
    // The name becomes a file name: only a plain name under "Sounds" is played.
    if (!sonorith::IsSafePathComponent(a.value + ".wav"))
        return;
    const std::string path
        = sonorith::FindPathNoCase(sonorith::JoinPath(m_program_folder, "Sounds\\" + a.value + ".wav"));
    // The words' player: a model sound cuts a word playing, and the other way round.
    if (sonorith::FileExists(path) && m_sound_player)
        m_sound_player->Play(path);
}
