// The keys of the learning pages' word lists.
#include "gui/mainform/MainForm.h"

#include "core/platform/Paths.h"
#include "core/platform/SoundPlayer.h"
#include "core/wordlist/ListKeys.h"
#include "gui/widgets/WordsListBox.h"

#include <QKeyEvent>
#include <QTabWidget>
#include <QTimer>

namespace {

// Hands a list's key presses to the main window's key table before the list
// box sees them.
class ListKeys : public QObject {
public:
    ListKeys(TMainForm* form, TWordsListBox* list)
        : QObject(list)
        , m_form(form)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const int virtualKey = sonorith::VirtualKeyOfQtKey(key->key());
        return virtualKey != 0
            && m_form->OnKeyDownListBox(watched, virtualKey, key->modifiers() & Qt::ShiftModifier,
                key->modifiers() & Qt::ControlModifier);
    }

private:
    TMainForm* m_form;
};

std::string SoundKey(const QWidget* panel)
{
    return panel ? panel->objectName().mid(5).toStdString() : std::string();
}

} // namespace

void TMainForm::SetUpListKeys()
{
    for (TWordsListBox* list : { m_wlb_short_words, m_wlb_long_words, m_lb_vwords_1, m_lb_vwords_2,
             m_lb_similar_vwords, m_lb_cwords_1, m_lb_cwords_2, m_lb_similar_cwords, m_lb_silent_letter,
             m_lb_double_letter, m_lb_two_vowel, m_lb_end_D_or_S })
        list->installEventFilter(new ListKeys(this, list));
}

void TMainForm::PlayModelSound(const std::string& path)
{
    if (!m_sound_player)
        m_sound_player = std::make_shared<sonorith::SoundPlayer>();
    m_sound_player->Play(sonorith::FindPathNoCase(path));
}

bool TMainForm::OnKeyDownListBox(QObject* sender, int key, bool shift, bool ctrl)
{
    auto* list = qobject_cast<TWordsListBox*>(sender);
    if (!list)
        return false;
    const bool similar = list == m_lb_similar_vwords || list == m_lb_similar_cwords;
    const int row = list->GetItemIndex();
    const bool selected = row >= 0 && row < list->GetCount() && list->IsSelected(row);
    const sonorith::ListKeyDecision decision = sonorith::DecideListKey(key, shift, ctrl, similar, selected);
    using A = sonorith::ListKeyAction;
    // A list that plays is stopped and gets a second to end before it starts
    // again; the wait never blocks the window.
    const auto restart = [this, list](int playType) {
        if (!list->IsPlayingWords()) {
            list->StartPlayingWords(playType);
            return;
        }
        list->StopPlayingWords();
        QTimer::singleShot(1000, list, [list, playType] { list->StartPlayingWords(playType); });
    };
    switch (decision.action) {
    case A::HideAll:
        list->DisableAllWords();
        break;
    case A::ShowAll:
        list->EnableAllWords();
        break;
    case A::StopSounds:
        m_sb_stop_playing_soundsClick();
        break;
    case A::PlayAll:
        restart(0);
        break;
    case A::PlayParts:
        restart(1);
        break;
    case A::PlaySound:
        restart(2);
        break;
    case A::StopPlaying:
        list->StopPlayingWords();
        break;
    case A::Group:
        list->GroupWords(list->GetCurrentFormat().empty() ? !list->GetGrouped() : true);
        break;
    case A::ShowLastFormat:
        list->ShowLastFormat();
        break;
    case A::ToggleSelected:
        list->DeleteInsertWords();
        break;
    case A::PreviousGroup:
        list->PreGroup();
        break;
    case A::NextGroup:
        list->NxtGroup();
        break;
    case A::PlaySelectedRow:
        list->PlayWord(list->GetItemText(row), true);
        break;
    case A::PlayListSound: {
        QWidget* page = MainPageControl->currentWidget();
        const std::string sounds = sonorith::JoinPath(m_program_folder, "Sounds");
        if (page == m_ap_step_by_step && !m_wlb_short_words->GetVCName().empty()) {
            PlayModelSound(sonorith::JoinPath(sounds, m_wlb_short_words->GetVCName() + ".wav"));
        } else if (page == m_tb_vowels || page == m_tb_consonants) {
            const bool vowels = page == m_tb_vowels;
            QWidget* panel = nullptr;
            if (list == (vowels ? m_lb_vwords_1 : m_lb_cwords_1))
                panel = vowels ? m_selected_vowel_1 : m_selected_consonant_1;
            else if (list == (vowels ? m_lb_vwords_2 : m_lb_cwords_2))
                panel = vowels ? m_selected_vowel_2 : m_selected_consonant_2;
            if (panel) {
                PlayModelSound(
                    sonorith::JoinPath(sounds, (vowels ? "" : "consonant_") + SoundKey(panel) + ".wav"));
            } else if (list == (vowels ? m_lb_similar_vwords : m_lb_similar_cwords)) {
                const auto entries = sonorith::SimilarSoundEntries(list->GetVowelConsonantSoundString());
                if (entries.size() == 1)
                    list->PlayWord(entries.front(), false);
                else if (selected && std::size_t(row) < entries.size())
                    list->PlayWord(entries[std::size_t(row)], false);
            }
        }
        break;
    }
    case A::Nothing:
    case A::None:
        break;
    }
    return decision.consumed;
}
