// The main window's audio glue: repetition and interval settings of the word
// lists, and the playing of words
// (the word lists' player and downloader, a click on a word, the download of
// a word's recording).
#include "gui/mainform/MainForm.h"

#include "core/audio/PlayWordsSimilar.h"
#include "core/platform/HttpDownloader.h"
#include "core/platform/Paths.h"
#include "core/platform/SoundPlayer.h"
#include "core/platform/SpeechSynthesizer.h"
#include "core/platform/TextFile.h"
#include "core/wordlist/Markup.h"
#include "core/wordlist/SoundSources.h"
#include "gui/Messages.h"
#include "gui/dialogs/PronunciationTesting.h"
#include "gui/widgets/LegendForm.h"
#include "gui/widgets/PlayWordsThread.h"
#include "gui/widgets/WaveView.h"
#include "gui/widgets/WordsListBox.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>

#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTimer>

#include <functional>

void TMainForm::IntervalChange()
{
    const int seconds = m_ud_interval->value();
    for (TWordsListBox* list : { m_lb_vwords_1, m_lb_vwords_2, m_lb_cwords_1, m_lb_cwords_2, m_lb_similar_cwords,
             m_lb_similar_vwords, m_lb_silent_letter, m_lb_double_letter, m_lb_two_vowel, m_lb_end_D_or_S,
             m_lwb_all_words, m_lwb_selected_words, m_lwb_review_words, m_wlb_short_words, m_wlb_long_words,
             m_lb_alphabet })
        list->SetInterval(seconds);
}

void TMainForm::m_sb_stop_playing_soundsClick()
{
    m_auto_play_alert = false;
    MarkActionGroup(4, false);
    // The practice page offers "Resume" and judges attempts again once
    // nothing plays by itself any more.
    m_auto_play_running = 0;
    for (TWordsListBox* list : { m_lb_vwords_1, m_lb_vwords_2, m_lb_cwords_1, m_lb_cwords_2, m_lb_silent_letter,
             m_lb_double_letter, m_lb_two_vowel, m_lb_end_D_or_S, m_lwb_selected_words, m_lwb_review_words,
             m_wlb_short_words, m_wlb_long_words, m_lwb_all_words, m_lb_alphabet, m_lb_similar_cwords,
             m_lb_similar_vwords })
        list->StopPlayingWords();
    for (auto [play, stop] : { std::pair { m_btn_play_1, m_btn_stop_1 }, std::pair { m_btn_play_2, m_btn_stop_2 },
             std::pair { m_btn_play_3, m_btn_stop_3 } }) {
        if (play && stop) {
            play->show();
            stop->hide();
        }
    }
    SendToStudents("cmd.php?snr_cmd/list_keycmd/27/");
}

// ---------------------------------------------------------------- playing words

namespace {

// Runs a handler when a widget gets the focus.
class FocusInFilter : public QObject {
public:
    FocusInFilter(QObject* parent, std::function<void()> handler)
        : QObject(parent)
        , m_handler(std::move(handler))
    {
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn)
            m_handler();
        return false;
    }

private:
    std::function<void()> m_handler;
};

} // namespace

void TMainForm::SetUpWordPlayback()
{
    // The downloader serves the local site from the program folder.
    m_file_downloader->SetProgramFolder(m_program_folder);
    // One player for every list (a word cuts the word before it, whichever
    // list played it); handed again each time, as it may have been replaced.
    if (!m_sound_player)
        m_sound_player = std::make_shared<sonorith::SoundPlayer>();
    for (TWordsListBox* list : { m_lb_alphabet, m_lb_vwords_1, m_lb_vwords_2, m_lb_similar_vwords, m_lb_cwords_1,
             m_lb_cwords_2, m_lb_similar_cwords, m_lb_silent_letter, m_lb_double_letter, m_lb_two_vowel,
             m_lb_end_D_or_S, m_lwb_all_words, m_lwb_selected_words, m_lwb_review_words, m_wlb_short_words,
             m_wlb_long_words })
        list->SetSoundPlayer(m_sound_player.get());
    if (m_word_playback_set_up)
        return;
    m_word_playback_set_up = true;
    TPlayWordsThread::Register();

    for (TWordsListBox* list : { m_lb_vwords_1, m_lb_vwords_2, m_lb_cwords_1, m_lb_cwords_2, m_lb_similar_cwords,
             m_lb_similar_vwords, m_lb_silent_letter, m_lb_double_letter, m_lb_two_vowel, m_lb_end_D_or_S,
             m_lwb_all_words, m_lwb_selected_words, m_lwb_review_words, m_lb_alphabet })
        list->SetFileDownloader(m_file_downloader);
    // The learning list's click has its own handler (it also shows the
    // word's learning-list state); a second one here would say the word twice
    // and cancel its waveform before it is drawn.
    for (TWordsListBox* list : { m_lb_vwords_1, m_lb_vwords_2, m_lb_similar_vwords, m_lb_cwords_1, m_lb_cwords_2,
             m_lb_similar_cwords, m_lb_alphabet, m_lb_silent_letter, m_lb_double_letter, m_lb_two_vowel,
             m_lb_end_D_or_S, m_wlb_short_words, m_wlb_long_words })
        connect(list, &TWordsListBox::Click, this, [this, list] { PlayWord(list); });

    // The "Directory Settings" group: the boxes switch a source on or off,
    // emptying an edit switches its source off, entering an edit remembers
    // both folders (its leaving compares with them).
    connect(m_cb_sound_1, &QCheckBox::clicked, this, [this] { OnSoundCheckClick(); });
    connect(m_cb_sound_2, &QCheckBox::clicked, this, [this] { OnSoundCheckClick(); });
    connect(m_ed_sec_sound_dir_1, &QLineEdit::textChanged, this, [this] { OnSoundSource1Edit(); });
    connect(m_ed_sec_sound_dir_2, &QLineEdit::textChanged, this, [this] { OnSoundSource2Edit(); });
    for (QLineEdit* edit : { m_ed_sec_sound_dir_1, m_ed_sec_sound_dir_2 })
        edit->installEventFilter(new FocusInFilter(edit, [this] { OnSoundDirEnter(); }));
}

void TMainForm::PlayWord(QObject* sender)
{
    // The recording view is analysing a sound: clicks wait for it.
    if (const QCursor* cursor = QApplication::overrideCursor(); cursor && cursor->shape() == Qt::WaitCursor)
        return;
    if (m_model_loading) {
        if (m_model_active_sound)
            m_model_active_sound->LoadSoundCancel();
        m_model_loading = false;
    }

    if (auto* list = qobject_cast<TWordsListBox*>(sender)) {
        const bool vowels = list == m_lb_vwords_1 || list == m_lb_vwords_2;
        const bool consonants = list == m_lb_cwords_1 || list == m_lb_cwords_2;
        // A click in a slot list closes its family's question.
        if (vowels) {
            m_lb_similar_vwords->StopPlayingWords();
            m_vowel_quiz_index = -1;
        }
        if (consonants) {
            m_lb_similar_cwords->StopPlayingWords();
            m_consonant_quiz_index = -1;
        }
        // A pick in a similar list answers its open question.
        for (auto [similar, question] : { std::pair { m_lb_similar_cwords, &m_consonant_quiz_index },
                 std::pair { m_lb_similar_vwords, &m_vowel_quiz_index } }) {
            if (list != similar || *question == -1)
                continue;
            const int picked = list->GetItemIndex();
            if (picked != *question) {
                ShowMessageForm(this, "Result", "\n\nSorry, please try it again!");
                continue;
            }
            ShowMessageForm(this, "Result", "\n\nCongratulation, you picked the correct word!");
            if (m_cb_remove_correct_answer && m_cb_remove_correct_answer->isChecked() && picked >= 0) {
                list->DeleteWordByIndex(picked);
                if (m_pronunciation_testing && picked < m_pronunciation_testing->m_lb_similar_words->GetCount())
                    m_pronunciation_testing->m_lb_similar_words->DeleteWordByIndex(picked);
            }
            *question = -1;
        }
        const int row = list->GetItemIndex();
        if (row >= 0 && row < list->GetCount())
            PlayListWord(list, row, vowels, consonants);
        // The practice page follows the chosen word.
        if (list != m_lb_similar_vwords && list != m_lb_similar_cwords) {
            BuildAutoPlayPage(true);
            ShowMiniWordWindow();
        }
    }

    // A similar list of one word only names the clicked word itself.
    for (TWordsListBox* similar : { m_lb_similar_vwords, m_lb_similar_cwords }) {
        similar->setEnabled(true);
        if (similar->GetCount() == 1) {
            similar->Clear();
            similar->AddWord("No Similar Words", "", false, false);
            similar->setEnabled(false);
        }
    }
}

void TMainForm::PlayListWord(TWordsListBox* list, int row, bool vowels, bool consonants)
{
    const std::string item = list->GetItemText(row);
    m_previous_word = m_current_word;
    m_current_word = item;
    if (item.find('.') != std::string::npos)
        TWordsListBox::GetOriginalWord(m_current_word);
    const bool newWord = m_current_word != m_previous_word;
    SayWord(m_current_word, false, newWord, true, true);

    m_focused_list_box = list;
    if (list->GetPlayType() != 1)
        list->StopPlayingWords();
    std::string similarText;
    if (!m_cb_mute_sounds || !m_cb_mute_sounds->isChecked())
        similarText = list->PlayWord(item, true);

    WriteLastRecordedFile(m_current_word);
    if (m_pl_current_word)
        m_pl_current_word->setText(QString::fromLatin1(m_current_word.c_str()));
    // The word box, the add and remove buttons and the transcription follow
    // the clicked word, not the last one typed or found.
    ShowLearningListState();
    SelectMatchingWords(list, m_current_word);
    if (m_legend_form)
        m_legend_form->m_cb_save_as_the_word->setText(
            QStringLiteral("Save as ") + QString::fromLatin1(m_current_word.c_str()));
    if (!newWord)
        return;

    if (consonants)
        m_lb_similar_cwords->Clear();
    if (vowels)
        m_lb_similar_vwords->Clear();
    const sonorith::SimilarWords similar = sonorith::SplitSimilarWords(similarText);
    if (vowels || consonants) {
        TWordsListBox* target = vowels ? m_lb_similar_vwords : m_lb_similar_cwords;
        TWordsListBox* other = list == m_lb_vwords_1 ? m_lb_vwords_2
            : list == m_lb_vwords_2                  ? m_lb_vwords_1
            : list == m_lb_cwords_1                  ? m_lb_cwords_2
                                                     : m_lb_cwords_1;
        for (const std::string& entry : similar.entries) {
            target->AddWord(entry + ".wav", "", false, false);
            std::string bare = entry;
            sonorith::RemoveSymbols(bare);
            const int found = other->FindWord(bare);
            if (found >= 0)
                other->SetItemIndex(found);
        }
    }
    if (!similar.searchIndexFiles)
        return;
    // The marked-up word between the first "_" and the first ".".
    const std::size_t underscore = item.find('_');
    const std::size_t start = underscore == std::string::npos ? 0 : underscore + 1;
    const std::size_t dot = item.find('.', start);
    const std::string marked = item.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    std::string mask = marked;
    sonorith::KeepBasicLetters(mask);
    const std::string shortKeys = m_wlb_short_words->GetVowelConsonantSoundString();
    for (TWordsListBox* slot : { m_lb_cwords_1, m_lb_cwords_2, m_lb_vwords_1, m_lb_vwords_2 }) {
        // Lists without sound keys share no sound with the short words.
        if (list != slot && (shortKeys.empty() || shortKeys != slot->GetVowelConsonantSoundString()))
            continue;
        const bool vowel = slot == m_lb_vwords_1 || slot == m_lb_vwords_2;
        TWordsListBox* target = vowel ? m_lb_similar_vwords : m_lb_similar_cwords;
        const std::string names = LoadIndexFiles(mask, marked, target, vowel ? "Vowels" : "Consonants");
        target->SetVowelConsonantSound(names);
        target->SetTypeListBox(vowel ? "vowel" : "consonant");
        break;
    }
}

void TMainForm::SayWord(const std::string& word, bool playFile, bool refreshPage, bool showWave, bool speak)
{
    for (const char* name : { "m_atb_auto_play_words", "m_atb_translate_word", "m_atb_add_word",
             "m_atb_similar_words", "m_atb_recording_wave_form" }) {
        if (auto* button = findChild<QWidget*>(QLatin1String(name)))
            button->setEnabled(true);
    }
    // The start-up timer runs again after every activation; only the views'
    // one-time set-up, which has its own flag, has to be waited for.
    if (!m_waveform_ready)
        return;
    // The word is current before a page change shows its dictionary page:
    // the page follows the word, never the one said before it.
    m_current_word = word;
    // The dictionary page takes the place of the tutorial page; a lesson
    // left there stays in its browser, a tab away.
    if (m_pg_web_browsers && m_pg_web_browsers->currentWidget() == m_ts_online_tutorial
        && m_ts_online_resources)
        m_pg_web_browsers->setCurrentWidget(m_ts_online_resources);
    FetchWordAudio(word);
    std::string userSounds;
    std::string path;
    const bool found = FindWordSoundFile(word + ".wav", userSounds, path);
    if (!found && !word.empty() && speak && ChantTTS1)
        // A heteronym's reading ("read+past") is spoken as the word itself.
        ChantTTS1->StartPlayback(QString::fromLocal8Bit(word.substr(0, word.find('+')).c_str()), 0);
    else if (auto* add = findChild<QWidget*>(QStringLiteral("m_sb_add_the_word_2")))
        add->setEnabled(true);
    if (!path.empty()) {
        if (playFile && m_sound_player)
            m_sound_player->Play(path);
        m_model_sound_path = path;
        if (showWave && m_pc_word_list && m_ts_wavediagram)
            m_pc_word_list->setCurrentWidget(m_ts_wavediagram);
        if (m_current_word != m_previous_word) {
            m_model_active_sound->CloseSound();
            if (!m_model_loading) {
                m_model_loading = true;
                m_model_active_sound->SetLoadingMode(0);
                if (m_model_active_sound->LoadSound(QString::fromStdString(path)) != 0) {
                    m_model_active_sound->CloseSound();
                    m_model_loading = false;
                }
            }
            if (m_pg_web_browsers && m_pg_web_browsers->currentWidget() == m_aop_recording_diagram) {
                ActiveSoundEditor1->CloseSound();
                const std::string recording = sonorith::JoinPath(
                    sonorith::JoinPath(m_program_folder, m_user_name), word + ".wav");
                if (sonorith::IsSafePathComponent(word + ".wav") && sonorith::FileExists(recording)) {
                    m_recording_loading = true;
                    ActiveSoundEditor1->SetLoadingMode(0);
                    if (ActiveSoundEditor1->LoadSound(QString::fromStdString(recording)) != 0) {
                        ActiveSoundEditor1->CloseSound();
                        m_recording_loading = false;
                    }
                }
            }
        }
    }
    if (m_pg_web_browsers && m_ts_online_resources)
        m_pg_web_browsers->setCurrentWidget(m_ts_online_resources);
    if (refreshPage)
        UpdateOnlineWordPage(true);
}

void TMainForm::WriteLastRecordedFile(const std::string& word)
{
    // The path names the learner's recording of the word; a word that could
    // not be a file name names none.
    if (!m_program_folder_writable || m_user_name.empty() || !sonorith::IsSafePathComponent(word + ".wav"))
        return;
    const std::string recording = sonorith::JoinPath(sonorith::JoinPath(m_program_folder, m_user_name), word + ".wav");
    std::string error;
    if (sonorith::WriteFileAtomic(sonorith::JoinPath(m_program_folder, "Last_Recorded_File.txt"), recording, &error))
        return;
    // Said once: every click would say it again.
    if (!m_last_recorded_failure_shown) {
        m_last_recorded_failure_shown = true;
        sonorith::ShowErrorBox(this,
            tr("The word could not be remembered for recording (%1).").arg(QString::fromStdString(error)));
    }
}

void TMainForm::FetchWordAudio(const std::string& word)
{
    std::string w = word;
    for (char& c : w)
        c = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
    if (w.empty())
        return;
    const std::string name = w + ".wav";
    // The word becomes a file name in the samples folder: it must stay one.
    if (!sonorith::IsSafePathComponent(name))
        return;
    const std::string samples = sonorith::JoinPath(m_program_folder, "Sounds\\Samples");
    sonorith::CreateFolder(sonorith::JoinPath(m_program_folder, "Sounds"));
    sonorith::CreateFolder(samples);
    const std::string target = sonorith::JoinPath(samples, name);
    m_file_downloader->SetProgramFolder(m_program_folder);

    std::string userSounds;
    std::string found;
    if (!FindWordSoundFile(name, userSounds, found))
        m_file_downloader->Read(sonorith::HttpDownloader::WordAudioUrl(sonorith::SiteRoot(), name), target);
    if (!FindWordSoundFile(name, userSounds, found))
        m_file_downloader->Read(
            sonorith::HttpDownloader::WordAudioUrl(sonorith::SiteRoot(), name, w.substr(0, 1)), target);
}
