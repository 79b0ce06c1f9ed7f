// The main window's audio glue: repetition and interval settings of the word
// lists, and the playing of words
// (the word lists' player and downloader, a click on a word, the download of
// a word's recording).
#include "gui/mainform/MainForm.h"

#include "core/platform/HttpDownloader.h"
#include "core/platform/Paths.h"
#include "core/platform/SoundPlayer.h"
#include "core/platform/TextFile.h"
#include "core/wordlist/Markup.h"
#include "core/wordlist/SoundSources.h"
#include "gui/widgets/WordsListBox.h"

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

    for (TWordsListBox* list : { m_lb_vwords_1, m_lb_vwords_2, m_lb_cwords_1, m_lb_cwords_2, m_lb_similar_cwords,
             m_lb_similar_vwords, m_lb_silent_letter, m_lb_double_letter, m_lb_two_vowel, m_lb_end_D_or_S,
             m_lwb_all_words, m_lwb_selected_words, m_lwb_review_words, m_lb_alphabet })
        list->SetFileDownloader(m_file_downloader);
    for (TWordsListBox* list : { m_lb_vwords_1, m_lb_vwords_2, m_lb_similar_vwords, m_lb_cwords_1, m_lb_cwords_2,
             m_lb_similar_cwords, m_lb_alphabet, m_lb_silent_letter, m_lb_double_letter, m_lb_two_vowel,
             m_lb_end_D_or_S, m_wlb_short_words, m_wlb_long_words, m_lwb_review_words })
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
    auto* list = qobject_cast<TWordsListBox*>(sender);
    if (!list)
        return;
    const bool vowels = list == m_lb_vwords_1 || list == m_lb_vwords_2;
    const bool consonants = list == m_lb_cwords_1 || list == m_lb_cwords_2;
    if (vowels)
        m_lb_similar_vwords->StopPlayingWords();
    if (consonants)
        m_lb_similar_cwords->StopPlayingWords();
    const int row = list->GetItemIndex();
    if (row < 0 || row >= list->GetCount())
        return;

    const std::string item = list->GetItemText(row);
    std::string word = item;
    TWordsListBox::GetOriginalWord(word);
    m_current_word = word;
    m_focused_list_box = list;
    if (list->GetPlayType() != 1)
        list->StopPlayingWords();
    list->PlayWord(item, true);

    if (!vowels && !consonants)
        return;
    // The similar words: the index lines whose words differ from the clicked
    // one only in the marked sound.
    const std::size_t underscore = item.find('_');
    const std::size_t start = underscore == std::string::npos ? 0 : underscore + 1;
    const std::size_t dot = item.find('.', start);
    const std::string marked = item.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    std::string mask = marked;
    sonorith::KeepBasicLetters(mask);
    TWordsListBox* similar = vowels ? m_lb_similar_vwords : m_lb_similar_cwords;
    similar->Clear();
    const std::string names = LoadIndexFiles(mask, marked, similar, vowels ? "Vowels" : "Consonants");
    similar->SetVowelConsonantSound(names);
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
