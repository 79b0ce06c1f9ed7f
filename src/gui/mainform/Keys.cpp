// The keys of the learning pages' word lists.
#include "gui/mainform/MainForm.h"

#include "core/platform/Paths.h"
#include "core/platform/SoundPlayer.h"
#include "core/wordlist/ListKeys.h"
#include "gui/widgets/LegendForm.h"
#include "gui/widgets/WordsListBox.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QTabWidget>
#include <QTimer>

#include <functional>

namespace {

// Hands a list's key presses to the main window's key table before the list
// box sees them.
class ListKeys : public QObject {
public:
    // Parented to the list, so the filter goes when the list goes.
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
        // Keys with no virtual-key code (0) reach the list box untouched.
        const int virtualKey = sonorith::VirtualKeyOfQtKey(key->key());
        // Shift and Ctrl go as separate flags and other modifiers are dropped; the table's
        // consumed flag decides whether the list sees the key.
        return virtualKey != 0
            && m_form->OnKeyDownListBox(watched, virtualKey, key->modifiers() & Qt::ShiftModifier,
                key->modifiers() & Qt::ControlModifier);
    }

private:
    TMainForm* m_form;
};

// Mouse moves over a control write its usage hint into the help window.
class UsageHint : public QObject {
public:
    UsageHint(QObject* parent, std::function<void()> hint)
        : QObject(parent)
        , m_hint(std::move(hint))
    {
    }

protected:
    // Never eats the event, so the control still gets every move.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseMove)
            m_hint();
        return false;
    }

private:
    std::function<void()> m_hint;
};

// A null control, such as a name findChild did not find, gets no hint.
void OnMouseMove(QWidget* control, std::function<void()> hint)
{
    if (!control)
        return;
    // A list's moves reach its viewport, not the list.
    auto* view = qobject_cast<QAbstractScrollArea*>(control);
    QWidget* target = view ? view->viewport() : control;
    // Without mouse tracking, moves arrive only while a button is held.
    target->setMouseTracking(true);
    // The filter is a child of target and is deleted with it.
    target->installEventFilter(new UsageHint(target, std::move(hint)));
}

std::string SoundKey(const QWidget* panel)
{
    // Drops the first five characters of the object name: "abcdeXY" gives "XY"; a null panel gives
    // an empty key.
    return panel ? panel->objectName().mid(5).toStdString() : std::string();
}

} // namespace

// The twelve lists that get the key table and the list usage hint, in this order.
std::array<TWordsListBox*, 12> TMainForm::LearningPageLists() const
{
    return { m_wlb_short_words, m_wlb_long_words, m_lb_vwords_1, m_lb_vwords_2, m_lb_similar_vwords, m_lb_cwords_1,
        m_lb_cwords_2, m_lb_similar_cwords, m_lb_silent_letter, m_lb_double_letter, m_lb_two_vowel,
        m_lb_end_D_or_S };
}

void TMainForm::SetUpListKeys()
{
    for (TWordsListBox* list : LearningPageLists())
        list->installEventFilter(new ListKeys(this, list));
}

void TMainForm::SetUpUsageHints()
{
    // Each lambda hands over its own list, so the hint sees that list's count.
    for (TWordsListBox* list : LearningPageLists())
        OnMouseMove(list, [this, list] { OnMouseMoveWordList(list); });
    const auto sound = [this] { OnMouseMoveSound(); };
    for (QWidget* panel : m_letter_panels)
        OnMouseMove(panel, sound);
    for (QWidget* panel : m_vowel_panels)
        OnMouseMove(panel, sound);
    for (QWidget* panel : m_consonant_panels)
        OnMouseMove(panel, sound);
    // The group titles clear the hint line.
    for (QWidget* title : std::initializer_list<QWidget*> { m_pl_sound_a, m_pl_sound_e, m_pl_sound_i,
             m_pl_sound_o, m_pl_sound_u, m_pl_sound_oo, m_pl_sound_others, m_pl_voiced_consonants,
             m_pl_unvoiced_consonants, m_pl_other_consonants, m_pl_nasal_consonants })
        OnMouseMove(title, [this] { NoTip(); });
    // Looked up by name; OnMouseMove skips it when it is absent.
    OnMouseMove(findChild<QWidget*>(QStringLiteral("m_pl_alpha_tip")), [this] { OnMouseMoveTip(); });
}

void TMainForm::SetUpHelpWindowBoxes()
{
    // The quick settings' twin of "Display Legend Window" sits with the tips' options.
    if (m_cb_display_hidden_words2) {
        // The quick box exists only where its hidden-words twin does; it is placed right after
        // that twin in the parent's box layout.
        m_cb_display_legends2
            = new QCheckBox(tr("Display Help Window"), m_cb_display_hidden_words2->parentWidget());
        m_cb_display_legends2->setObjectName(QStringLiteral("m_cb_display_legends2"));
        if (auto* layout = qobject_cast<QBoxLayout*>(m_cb_display_hidden_words2->parentWidget()->layout()))
            layout->insertWidget(layout->indexOf(m_cb_display_hidden_words2) + 1, m_cb_display_legends2);
        // Either box shows the window: the quick one sets the settings' box,
        // whose state the window follows.
        connect(m_cb_display_legends2, &QCheckBox::clicked, this, [this](bool on) {
            // setChecked with the state the box already has emits no toggled, so the window is
            // updated directly; otherwise the change emits toggled, which calls
            // OnDisplayLegendsClick below.
            if (m_cb_display_legends->isChecked() == on)
                OnDisplayLegendsClick();
            else
                m_cb_display_legends->setChecked(on);
        });
    }
    // toggled fires on every change of state, whether by click or by code.
    connect(m_cb_display_legends, &QCheckBox::toggled, this, &TMainForm::OnDisplayLegendsClick);
}

static void SetTipLine(TMainForm& form, const QString& text)
{
    // Without a legend form there is nowhere to write.
    if (form.m_legend_form)
        form.m_legend_form->m_label_tip->setText(text);
}

void TMainForm::OnMouseMoveWordList(QObject* sender)
{
    auto* list = qobject_cast<TWordsListBox*>(sender);
    // An empty list shows no hint, as there is nothing to choose a display for.
    SetTipLine(*this,
        list && list->GetCount() > 0 ? tr("Usage: Right click on the list box to choose a display option.")
                                     : QString());
}

void TMainForm::OnMouseMoveSound()
{
    SetTipLine(*this, tr("Usage: Click on the letters to see the sample words and the tip."));
}

void TMainForm::NoTip()
{
    SetTipLine(*this, QString());
}

void TMainForm::OnMouseMoveTip()
{
    SetTipLine(
        *this, tr("Usage: You can remove the tip to expand the word list by unchecking Display Tips."));
}

void TMainForm::PlayModelSound(const std::string& path)
{
    // The player is made on first use and reused afterwards.
    if (!m_sound_player)
        m_sound_player = std::make_shared<sonorith::SoundPlayer>();
    m_sound_player->Play(sonorith::FindPathNoCase(path));
}

bool TMainForm::OnKeyDownListBox(QObject* sender, int key, bool shift, bool ctrl)
{
    // A sender that is not a word list returns false, so the key goes on.
    auto* list = qobject_cast<TWordsListBox*>(sender);
    if (!list)
        return false;
    // Whether the list is one of the two similar lists, and whether its current row is selected,
    // both shape DecideListKey's answer.
    const bool similar = list == m_lb_similar_vwords || list == m_lb_similar_cwords;
    const int row = list->GetItemIndex();
    const bool selected = row >= 0 && row < list->GetCount() && list->IsSelected(row);
    const sonorith::ListKeyDecision decision = sonorith::DecideListKey(key, shift, ctrl, similar, selected);
    using A = sonorith::ListKeyAction;
    // A list that plays is stopped and gets a second to end before it starts
    // again; the wait never blocks the window.
    const auto restart = [this, list](int playType) {
        // Play type 0 is PlayAll, 1 PlayParts, 2 PlaySound. With no run going, the start is
        // immediate; the timer's context is the list, so a pending restart is dropped if the list
        // is destroyed.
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
        // With no current format, grouping toggles; with a format set, the words are always
        // grouped.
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
        // row is the current index read above.
        list->PlayWord(list->GetItemText(row), true);
        break;
    case A::PlayListSound: {
        QWidget* page = MainPageControl->currentWidget();
        const std::string sounds = sonorith::JoinPath(m_program_folder, "Sounds");
        // On the step-by-step page, the sound named by the short-words list's VC name plays, when
        // that name is set.
        if (page == m_ap_step_by_step && !m_wlb_short_words->GetVCName().empty()) {
            PlayModelSound(sonorith::JoinPath(sounds, m_wlb_short_words->GetVCName() + ".wav"));
        } else if (page == m_tb_vowels || page == m_tb_consonants) {
            const bool vowels = page == m_tb_vowels;
            QWidget* panel = nullptr;
            // The first and second word lists play their selected panel's sound: key X gives
            // "X.wav" on the vowels page and "consonant_X.wav" on the consonants page.
            if (list == (vowels ? m_lb_vwords_1 : m_lb_cwords_1))
                panel = vowels ? m_selected_vowel_1 : m_selected_consonant_1;
            else if (list == (vowels ? m_lb_vwords_2 : m_lb_cwords_2))
                panel = vowels ? m_selected_vowel_2 : m_selected_consonant_2;
            if (panel) {
                PlayModelSound(
                    sonorith::JoinPath(sounds, (vowels ? "" : "consonant_") + SoundKey(panel) + ".wav"));
            } else if (list == (vowels ? m_lb_similar_vwords : m_lb_similar_cwords)) {
                const auto entries = sonorith::SimilarSoundEntries(list->GetVowelConsonantSoundString());
                // A single entry plays whatever the row; with more entries, the selected row's
                // entry plays if the row lies inside them.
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
    // consumed, not the action, tells the filter whether to eat the key, so Nothing and None can
    // still eat it.
    return decision.consumed;
}
