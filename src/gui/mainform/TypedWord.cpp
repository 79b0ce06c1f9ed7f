// The word typed into the quick-settings bar: the quick word menu's captions,
// the word's transcription in the phonetic panel and the bar, and the say
// button, which fetches the word's recording from the site first.
#include "gui/mainform/MainForm.h"

#include "core/catalogue/PhoneticSymbols.h"
#include "core/catalogue/TypedWordCaptions.h"
#include "core/platform/HttpDownloader.h"
#include "gui/WidgetHelpers.h"
#include "gui/widgets/WaveView.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>

namespace {

// The face the transcriptions are written in; the program maps it to an
// installed font that has the IPA symbols.
const QString kPhoneticFace = QStringLiteral("IPA 2");

void SetFace(QWidget* w, const QString& family, int pointSize)
{
    if (!w)
        return;
    QFont font = w->font();
    font.setFamily(family);
    font.setPointSize(pointSize);
    w->setFont(font);
}

QString PlainFace()
{
    return QFont().family();
}

} // namespace

void TMainForm::SetUpTypedWord()
{
    // The say button and the transcription stand on the quick-settings bar
    // after the word box, before the add button: the bar moves them into its
    // overflow menu when its row is full, so they never widen the window.
    m_tb_say_word
        = sonorith::NamedToolButton(m_atb_quick_settings, "m_tb_say_word", tr("Say"), tr("Speak the word"));
    m_tb_say_word->setPopupMode(QToolButton::MenuButtonPopup);
    m_tb_say_word->setMenu(m_pm_say_the_word);
    m_lbl_phonetic_info = sonorith::NamedToolButton(
        m_atb_quick_settings, "m_lbl_phonetic_info", QString(), tr("Phonetic transcript"));
    m_lbl_phonetic_info->setAutoRaise(true);
    // Its larger phonetic face does not make the bar taller.
    m_lbl_phonetic_info->setFixedHeight(m_ed_word->sizeHint().height());
    for (QToolButton* b : { m_tb_say_word, m_lbl_phonetic_info })
        m_atb_quick_settings->insertWidget(
            sonorith::ToolBarActionOf(m_atb_quick_settings, m_sb_add_the_word_2), b);
    // The transcript editor's button has no page of its own here: it is kept
    // for the handlers that set it, out of sight.
    m_sb_edit_script = sonorith::NamedToolButton(this, "m_sb_edit_script", QString(), QString());
    m_sb_edit_script->hide();

    m_mi_show_phonetic_information = m_pm_say_the_word->addAction(tr("Show phonetic information "));
    m_mi_show_phonetic_information->setObjectName(QStringLiteral("ShowPhoneticInformation1"));

    connect(m_ed_word, &QLineEdit::textChanged, this, &TMainForm::m_ed_wordChange);
    connect(m_tb_say_word, &QToolButton::clicked, this, &TMainForm::m_tb_say_word2Click);
    connect(m_pm_say_the_word, &QMenu::aboutToShow, this, &TMainForm::m_pm_say_the_wordPopup);
    connect(
        m_mi_show_phonetic_information, &QAction::triggered, this, &TMainForm::ShowPhoneticInformation1Click);
    connect(m_lbl_phonetic_info, &QToolButton::clicked, this, &TMainForm::m_sb_edit_script2Click);
    connect(m_sb_edit_script, &QToolButton::clicked, this, &TMainForm::m_sb_edit_script2Click);
    if (m_mi_say)
        connect(m_mi_say, &QAction::triggered, this, &TMainForm::m_sb_say_the_wordClick);
}

void TMainForm::m_ed_wordChange()
{
    const QString typed = m_ed_word->text();
    const std::string word = typed.toLatin1().toStdString();
    m_recognition_records.clear();
    FillRecognitionResults(word);

    const std::pair<const char*, QAction*> items[] = { { "m_mi_say", m_mi_say },
        { "m_mi_say_and_add", m_mi_say_and_add }, { "m_mi_define_in_Chinese", m_mi_define[0] },
        { "m_mi_define_in_English", m_mi_define[1] }, { "m_mi_define_in_Japanese", m_mi_define[2] },
        { "m_mi_define_in_Korean", m_mi_define[3] }, { "m_mi_define_in_Spanish", m_mi_define[4] },
        { "m_mi_define_in_French", m_mi_define[5] }, { "m_mi_define_in_German", m_mi_define[6] },
        { "m_mi_define_in_Polish", m_mi_define[7] }, { "m_mi_search_web", m_mi_search_web } };
    for (const sonorith::MenuCaption& caption : sonorith::TypedWordCaptions(typed)) {
        for (const auto& [name, action] : items) {
            // A "&" of the word is shown, not taken as a shortcut mark.
            if (action && qstrcmp(name, caption.item) == 0)
                action->setText(QString(caption.caption).replace(QLatin1Char('&'), QStringLiteral("&&")));
        }
    }

    const std::string trimmed = sonorith::TrimBlanks(typed).toLatin1().toStdString();
    std::string userSounds;
    std::string found;
    if (!trimmed.empty() && FindWordSoundFile(trimmed + ".wav", userSounds, found) && m_sb_add_the_word_2)
        m_sb_add_the_word_2->setEnabled(true);
    ShowTypedWordTranscription();
}

void TMainForm::ShowTypedWordTranscription()
{
    const QString typed = m_ed_word->text();
    if (typed.isEmpty())
        return;
    // Not waited for: a learner who logs in at once has the window before the
    // symbol data are read, and the word's symbols are drawn when they are.
    if (!TakeTranscriptions(false)) {
        if (m_advpl_phonetic_transcript)
            m_advpl_phonetic_transcript->clear();
        if (m_lbl_phonetic_info)
            m_lbl_phonetic_info->setText(QString());
        return;
    }
    const sonorith::TranscriptionMap& map = m_use_apa ? m_apa_transcriptions : m_ipa_transcriptions;
    const auto it = map.find(typed.toLatin1().toStdString());
    ShowPhoneticInfo(it == map.end() ? std::string() : it->second);
}

void TMainForm::ShowPhoneticInfo(const std::string& transcription)
{
    const QString typed = m_ed_word->text();
    if (!transcription.empty()) {
        const sonorith::PhoneticAlphabet alphabet
            = m_use_apa ? sonorith::PhoneticAlphabet::Apa : sonorith::PhoneticAlphabet::Ipa;
        const QString shown = QString::fromStdString(sonorith::CodesToUnicode(transcription, alphabet));
        SetFace(m_advpl_phonetic_transcript, kPhoneticFace, 12);
        if (m_advpl_phonetic_transcript)
            m_advpl_phonetic_transcript->setHtml(typed.isEmpty() ? QString()
                                                                 : QStringLiteral("<P align=\"center\">")
                        + WordToHtml(typed.toLatin1().toStdString()) + QStringLiteral("</p>"));
        for (QToolButton* b : { m_sb_edit_script, m_lbl_phonetic_info }) {
            SetFace(b, kPhoneticFace, 12);
            if (b)
                b->setText(QString(shown).replace(QLatin1Char('&'), QStringLiteral("&&")));
        }
        return;
    }
    SetFace(m_advpl_phonetic_transcript, PlainFace(), 12);
    if (m_advpl_phonetic_transcript)
        m_advpl_phonetic_transcript->setHtml(
            QStringLiteral("<P align=\"center\">No Phonetic Information</p>"));
    // The editor's button keeps its caption: only its face changes.
    SetFace(m_sb_edit_script, PlainFace(), 10);
    SetFace(m_lbl_phonetic_info, PlainFace(), 8);
    if (m_lbl_phonetic_info)
        m_lbl_phonetic_info->setText(QStringLiteral("No Phonetic"));
}

void TMainForm::m_tb_say_word2Click()
{
    // A press while the word's recording is still being fetched does nothing:
    // the first press says the word once it is there.
    if (m_file_downloader && m_file_downloader->IsBusy())
        return;
    const QString text = sonorith::TrimBlanks(m_ed_word->text());
    m_ed_word->setText(text);
    if (text.isEmpty())
        return;
    const std::string word = text.toLatin1().toStdString();
    FetchWordAudio(word);
    if (m_model_speed == 1) {
        SayWord(word, true, false, true, true);
    } else {
        std::string userSounds;
        std::string found;
        if (!FindWordSoundFile(word + ".wav", userSounds, found)) {
            SayWord(word, true, false, true, true);
        } else {
            if (word != m_current_word)
                SayWord(word, true, false, true, true);
            // The slowed-down model view plays the word at its own speed.
            if (m_model_loading && m_model_active_sound)
                m_model_active_sound->PlaySoundRange(0, m_model_active_sound->GetSoundDuration());
            else
                m_tb_play_wholeClick(m_tb_play_whole);
        }
    }
    // The word said is the current word now: the learning-list state shows it
    // (a typed word would otherwise show the state of the word before it).
    if (m_current_word == word)
        ShowLearningListState();
    if (m_pg_web_browsers && m_ts_online_resources)
        m_pg_web_browsers->setCurrentWidget(m_ts_online_resources);
    UpdateOnlineWordPage(true);
}

void TMainForm::m_pm_say_the_wordPopup()
{
    if (m_cb_auto_pause && m_cb_auto_pause->isChecked())
        m_sp_pauseClick();
    // The click that closes the menu is not a click on the page beneath.
    m_popup_menu_open = true;
    m_skip_next_click = true;
    m_double_click_seen = false;
}

void TMainForm::ShowPhoneticInformation1Click()
{
    // The phonetic panel heads the right-hand side: bring it back into view.
    if (!m_advpl_phonetic_transcript)
        return;
    for (QWidget* w = m_advpl_phonetic_transcript; w && w != this; w = w->parentWidget()) {
        if (auto* splitter = qobject_cast<QSplitter*>(w->parentWidget())) {
            QList<int> sizes = splitter->sizes();
            const int at = splitter->indexOf(w);
            if (at >= 0 && sizes.at(at) == 0) {
                const int length
                    = splitter->orientation() == Qt::Horizontal ? splitter->width() : splitter->height();
                sizes[at] = std::max(1, length / 3);
                splitter->setSizes(sizes);
            }
        }
        w->show();
    }
}

void TMainForm::m_sb_edit_script2Click() { }

void TMainForm::ShowQuickMenu() { }
