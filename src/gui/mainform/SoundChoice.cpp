// Choosing a letter, vowel or consonant: its panel is marked, its tip shown,
// its words listed and its model sound played and loaded into the model
// waveform view; the tip's links play their words; the sound chart.
#include "gui/mainform/MainForm.h"

#include "core/catalogue/PhoneticSymbols.h"
#include "core/catalogue/SoundChoice.h"
#include "core/platform/Paths.h"
#include "core/platform/SoundPlayer.h"
#include "core/wordlist/SoundFolderIndex.h"
#include "gui/WidgetHelpers.h"
#include "gui/dialogs/FormSoundSelection.h"
#include "gui/widgets/ColorSelector.h"
#include "gui/widgets/LegendForm.h"
#include "gui/widgets/PanelClick.h"
#include "gui/widgets/TListBoxThread.h"
#include "gui/widgets/TipView.h"
#include "gui/widgets/WaveView.h"
#include "gui/widgets/WordsListBox.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>

using sonorith::SetFontColor;

namespace {

template <std::size_t N> int RowOf(const std::array<QWidget*, N>& panels, const QObject* panel)
{
    const auto it = std::find(panels.begin(), panels.end(), panel);
    return panel && it != panels.end() ? int(it - panels.begin()) : -1;
}

QString Caption(const QWidget* panel)
{
    auto* label = qobject_cast<const QLabel*>(panel);
    return label ? label->text() : QString();
}

// "m_pl_long_a_sound" gives "long_a_sound".
std::string KeyPart(const QWidget* panel)
{
    return panel->objectName().mid(5).toStdString();
}

QString SymbolText(const std::string& codes, sonorith::PhoneticAlphabet alphabet)
{
    return QString::fromStdString(sonorith::CodesToUnicode(codes, alphabet));
}

} // namespace

void TMainForm::ConnectSoundPanels()
{
    for (QWidget* panel : m_letter_panels)
        PanelClick::Connect(panel, this, [this, panel] { PlayAlphaSound(panel); });
    for (QWidget* panel : m_vowel_panels)
        PanelClick::Connect(panel, this, [this, panel] { PlayVowelSound(panel); });
    for (QWidget* panel : m_consonant_panels)
        PanelClick::Connect(panel, this, [this, panel] { PlayConsonantSound(panel); });
    // Within each chart the arrows go from panel to panel.
    PanelClick::ConnectArrows({ m_letter_panels.begin(), m_letter_panels.end() }, this);
    PanelClick::ConnectArrows({ m_vowel_panels.begin(), m_vowel_panels.end() }, this);
    PanelClick::ConnectArrows({ m_consonant_panels.begin(), m_consonant_panels.end() }, this);
    // The slot lists' titles switch between one list and two.
    for (QLabel* title : { m_pl_vowel_1, m_pl_vowel_2, m_pl_consonant_1, m_pl_consonant_2 }) {
        if (!title)
            continue;
        title->setCursor(Qt::PointingHandCursor);
        const bool vowel = title == m_pl_vowel_1 || title == m_pl_vowel_2;
        PanelClick::Connect(
            title, this, [this, title, vowel] { vowel ? OnVowelClick(title) : OnConsonantClick(title); });
    }
    // Right clicks over the current sound panels open their list's menu.
    const auto rightClick = [this](QWidget* panel, void (TMainForm::*handler)(QWidget*)) {
        if (!panel)
            return;
        panel->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(panel, &QWidget::customContextMenuRequested, this,
            [this, panel, handler] { (this->*handler)(panel); });
    };
    for (QWidget* panel : m_vowel_panels)
        rightClick(panel, &TMainForm::RightClickVowels);
    for (QWidget* panel : m_consonant_panels)
        rightClick(panel, &TMainForm::RightClickConsonants);
    // Every tip is drawn in m_rv_tip; the view it was meant for decides the words.
    if (m_rv_tip)
        connect(m_rv_tip, &TipView::Jump, this, [this](int n) { PlayRVWords(m_rv_tip, n); });
    if (m_agb_step_1)
        connect(m_agb_step_1, &QToolButton::clicked, this, &TMainForm::m_agb_step_1Click);
}

namespace {

// The look of the chosen panel goes to the tip's title (and, for sounds, to
// the symbol beside it).
void ShowChosenPanel(TMainForm& f, QWidget* panel, bool sound)
{
    if (f.m_pl_tip) {
        f.m_pl_tip->setFont(panel->font());
        f.m_pl_tip->setText(Caption(panel));
        // A sound's symbol is redrawn when the alphabet changes; a letter is not.
        f.m_tip_heading_panel = sound ? panel : nullptr;
        QPalette p = f.m_pl_tip->palette();
        p.setColor(QPalette::Window, panel->palette().color(QPalette::Window));
        if (f.m_cs_btn_selected_letters)
            p.setColor(QPalette::WindowText, f.m_cs_btn_selected_letters->SelectedColor());
        f.m_pl_tip->setPalette(p);
    }
    // The heading around the caption takes the panel's colours too.
    for (QWidget* w : std::initializer_list<QWidget*> { f.m_pl_tip_frame, f.m_pl_tip_panel }) {
        if (!w)
            continue;
        QPalette p = w->palette();
        p.setColor(QPalette::Window, panel->palette().color(QPalette::Window));
        w->setPalette(p);
    }
    if (sound && f.m_pl_IPA_pronunciation) {
        QPalette p = f.m_pl_IPA_pronunciation->palette();
        p.setColor(QPalette::Window, panel->palette().color(QPalette::Window));
        f.m_pl_IPA_pronunciation->setPalette(p);
    }
    TipView* view = panel->objectName().startsWith(QStringLiteral("m_Letter")) ? f.m_rv_alphabet
        : RowOf(f.m_vowel_panels, panel) >= 0                                  ? f.m_rv_vowel
                                                                               : f.m_rv_consonant;
    if (view && view->isVisible())
        view->setFocus();
    if (sound) {
        for (QToolButton* step : { f.m_agb_step_2, f.m_agb_step_3 }) {
            if (step && !step->isEnabled())
                step->setEnabled(true);
        }
    }
}

QColor SelectedColor(const TMainForm& f)
{
    return f.m_cs_btn_selected_letters ? f.m_cs_btn_selected_letters->SelectedColor() : QColor(Qt::red);
}

QColor UnselectedColor(const TMainForm& f)
{
    return f.m_cs_btn_unselected_letters ? f.m_cs_btn_unselected_letters->SelectedColor() : QColor(Qt::black);
}

// The step-by-step lists show the chosen sound's words, short and long,
// from the index file of the slot list that shows the sound.
void FillStepLists(TMainForm& f, TWordsListBox* list, const std::string& soundName)
{
    const std::string indexFile = sonorith::FindPathNoCase(f.GetIndexFilePath(list));
    for (TWordsListBox* step : { f.m_wlb_short_words, f.m_wlb_long_words }) {
        step->SetVowelConsonantSound(list->GetVowelConsonantSoundString());
        step->SetTypeListBox(list->GetTypeListBox());
        if (!indexFile.empty())
            step->ListWords(indexFile, std::string(), list->GetGrouped(), false);
        step->SetVCName(soundName);
    }
}

// With one slot list, only the slot whose title names the current sound
// shows (its list and title); with two, both do.
void ShowSlotLists(int single, const QLabel* current, QLabel* title1, TWordsListBox* list1, QLabel* title2,
    TWordsListBox* list2)
{
    const bool first = single != 1 || title1->text() == current->text();
    const bool second = single != 1 || !first;
    list1->setVisible(first);
    title1->setVisible(first);
    list2->setVisible(second);
    title2->setVisible(second);
}

bool BrowseOn(const std::string& flag)
{
    return QString::fromStdString(flag).compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
}

// The picture page of a letter or sound, from the help window's first
// picture source (the built-in one), in the tutorial browser. The learner's
// chosen source is for words; a letter or sound has a page only there.
void OpenPicturePage(TMainForm& f, const std::string& key)
{
    if (f.m_legend_form && BrowseOn(f.m_browse_flag))
        f.NavigateBrowser(f.m_legend_form->GetPictureLink(key, true), false, f.m_browser_tutorial_online);
}

} // namespace

void TMainForm::PlayAlphaSound(QWidget* sender)
{
    const int letter = RowOf(m_letter_panels, sender);
    if (letter < 0)
        return;
    ShowChosenPanel(*this, sender, false);
    const std::string caption = Caption(sender).toStdString();
    const std::string sound = sonorith::FindPathNoCase(
        sonorith::JoinPath(m_program_folder, "Sounds\\Alpha_" + caption + "_Sound.wav"));
    if (m_selected_letter)
        SetFontColor(m_selected_letter, UnselectedColor(*this));
    if (sender == m_selected_letter) {
        // The same letter again: its sound and tip, its list as it is.
        SetFontColor(sender, SelectedColor(*this));
        LoadModelSound(sound);
        RenderTip(m_rv_alphabet, m_catalogue.m_letter_tips[std::size_t(letter)]);
    } else {
        m_selected_letter = sender;
        RenderTip(m_rv_alphabet, m_catalogue.m_letter_tips[std::size_t(letter)]);
        SetFontColor(sender, SelectedColor(*this));
        try {
            // A list the learner hid (to see the tip instead) is not refilled.
            if (m_lb_alphabet && !m_lb_alphabet->isHidden())
                TListBoxThread::ListLetter(m_letter_thread, m_lb_alphabet, caption);
            LoadModelSound(sound);
        } catch (...) {
            // Neither the list nor the sound keeps the letter from being chosen.
        }
    }
    if (m_legend_form) {
        m_current_word = caption;
        if (m_pg_web_browsers && m_pg_web_browsers->currentWidget() == m_ts_online_tutorial)
            OpenPicturePage(*this, m_current_word);
    }
}

void TMainForm::PlayVowelSound(QWidget* sender)
{
    const int row = RowOf(m_vowel_panels, sender);
    if (row < 0)
        return;
    ShowChosenPanel(*this, sender, true);
    const std::string key = KeyPart(sender);
    sonorith::SoundSlots state { m_selected_vowel_1, m_selected_vowel_2, m_last_vowel_slot_panel };
    const sonorith::SlotChoice choice = sonorith::ChooseSoundSlot(state, sender);
    try {
        if (choice.new_slot == 1 && m_atb_vowel_1)
            m_atb_vowel_1->setEnabled(true);
        if (choice.new_slot == 2 && m_atb_vowel_2)
            m_atb_vowel_2->setEnabled(true);
        if (choice.unselect)
            SetFontColor(
                const_cast<QWidget*>(static_cast<const QWidget*>(choice.unselect)), UnselectedColor(*this));
        m_current_vowel_panel = sender;
        SetFontColor(sender, SelectedColor(*this));
        RenderTip(m_rv_vowel, m_catalogue.m_vowel_tips[std::size_t(row)]);
        m_pl_vowel->setText(Caption(sender));
        const bool apa = m_cb_APA ? m_cb_APA->isChecked() : m_use_apa;
        m_pl_IPA_pronunciation->setText(apa
                ? SymbolText(m_catalogue.m_vowel_ipa[std::size_t(row)], sonorith::PhoneticAlphabet::Ipa)
                : SymbolText(m_catalogue.m_vowel_apa[std::size_t(row)], sonorith::PhoneticAlphabet::Apa));
        m_current_sound_key = key;
        LoadModelSound(
            sonorith::FindPathNoCase(sonorith::JoinPath(m_program_folder, "Sounds\\" + key + ".wav")));
        OpenPicturePage(*this, key);
    } catch (...) {
        // The sound is chosen whatever its tip, symbol or model sound did.
    }

    // The slot the sound stands in after this click (also when it replaced
    // another sound), so its list and the step lists name this sound.
    m_selected_vowel_1 = const_cast<QWidget*>(static_cast<const QWidget*>(state.slot1));
    m_selected_vowel_2 = const_cast<QWidget*>(static_cast<const QWidget*>(state.slot2));
    TWordsListBox* list = choice.slot == 1 ? m_lb_vwords_1 : m_lb_vwords_2;
    m_focused_list_box = list;
    if (choice.refill) {
        m_last_vowel_slot_panel = sender;
        m_current_vowel_panel = sender;
        (choice.refill == 1 ? m_pl_vowel_1 : m_pl_vowel_2)->setText(Caption(sender));
        list->SetVowelConsonantSound(key);
        list->SetTypeListBox("vowel");
        SetupSoundListBox(list);
    }
    FillStepLists(*this, list, key);
    if (m_single_vowel_list == 1)
        ShowSlotLists(1, m_pl_vowel, m_pl_vowel_1, m_lb_vwords_1, m_pl_vowel_2, m_lb_vwords_2);
    m_current_word = sender->objectName().toStdString();
    if (m_atb_vowel_1)
        m_atb_vowel_1->setMenu(m_lb_vwords_1->PopupMenu());
    if (m_atb_vowel_2)
        m_atb_vowel_2->setMenu(m_lb_vwords_2->PopupMenu());
    if (m_atb_short_words_menu)
        m_atb_short_words_menu->setMenu(m_wlb_short_words->PopupMenu());
}

void TMainForm::PlayConsonantSound(QWidget* sender)
{
    const int row = RowOf(m_consonant_panels, sender);
    if (row < 0)
        return;
    ShowChosenPanel(*this, sender, true);
    const std::string name = m_catalogue.m_consonant_apa[std::size_t(row)];
    const std::string rest = KeyPart(sender);
    sonorith::SoundSlots state { m_selected_consonant_1, m_selected_consonant_2,
        m_last_consonant_slot_panel };
    const sonorith::SlotChoice choice = sonorith::ChooseSoundSlot(state, sender);
    try {
        if (choice.new_slot == 1 && m_atb_consonant_1)
            m_atb_consonant_1->setEnabled(true);
        if (choice.new_slot == 2 && m_atb_consonant_2)
            m_atb_consonant_2->setEnabled(true);
        if (choice.unselect)
            SetFontColor(
                const_cast<QWidget*>(static_cast<const QWidget*>(choice.unselect)), UnselectedColor(*this));
        m_current_consonant_panel = sender;
        SetFontColor(sender, SelectedColor(*this));
        const QString apaText = SymbolText(name, sonorith::PhoneticAlphabet::Apa);
        const QString ipaText
            = SymbolText(m_catalogue.m_consonant_ipa[std::size_t(row)], sonorith::PhoneticAlphabet::Ipa);
        const bool apa = m_cb_APA ? m_cb_APA->isChecked() : m_use_apa;
        m_pl_consonant->setText(apa ? apaText : ipaText);
        m_pl_IPA_pronunciation->setText(apa ? ipaText : apaText);
        m_current_sound_key = "Consonant_" + rest;
        LoadModelSound(sonorith::FindPathNoCase(
            sonorith::JoinPath(m_program_folder, "Sounds\\" + m_current_sound_key + ".wav")));
        OpenPicturePage(*this, m_current_sound_key);
    } catch (...) {
        // The sound is chosen whatever its symbols or model sound did.
    }

    m_selected_consonant_1 = const_cast<QWidget*>(static_cast<const QWidget*>(state.slot1));
    m_selected_consonant_2 = const_cast<QWidget*>(static_cast<const QWidget*>(state.slot2));
    TWordsListBox* list = choice.slot == 1 ? m_lb_cwords_1 : m_lb_cwords_2;
    m_focused_list_box = list;
    if (choice.refill) {
        m_last_consonant_slot_panel = sender;
        m_current_consonant_panel = sender;
        (choice.refill == 1 ? m_pl_consonant_1 : m_pl_consonant_2)->setText(Caption(sender));
        list->SetVowelConsonantSound("Consonant_" + rest);
        list->SetTypeListBox("consonant");
        SetupSoundListBox(list);
    }
    FillStepLists(*this, list, "consonant_" + rest);
    RenderTip(m_rv_consonant, sonorith::ConsonantTip(m_catalogue, name));
    if (m_single_consonant_list == 1)
        ShowSlotLists(1, m_pl_consonant, m_pl_consonant_1, m_lb_cwords_1, m_pl_consonant_2, m_lb_cwords_2);
    if (m_atb_consonant_1)
        m_atb_consonant_1->setMenu(m_lb_cwords_1->PopupMenu());
    if (m_atb_consonant_2)
        m_atb_consonant_2->setMenu(m_lb_cwords_2->PopupMenu());
}

void TMainForm::OnVowelClick(QObject* sender)
{
    if (sender != m_pl_vowel_1 && sender != m_pl_vowel_2)
        return;
    m_single_vowel_list = m_single_vowel_list == 1 ? 0 : 1;
    ShowSlotLists(m_single_vowel_list, m_pl_vowel, m_pl_vowel_1, m_lb_vwords_1, m_pl_vowel_2, m_lb_vwords_2);
}

void TMainForm::OnConsonantClick(QObject* sender)
{
    if (sender != m_pl_consonant_1 && sender != m_pl_consonant_2)
        return;
    m_single_consonant_list = m_single_consonant_list == 1 ? 0 : 1;
    ShowSlotLists(m_single_consonant_list, m_pl_consonant, m_pl_consonant_1, m_lb_cwords_1, m_pl_consonant_2,
        m_lb_cwords_2);
}

void TMainForm::LoadModelSound(const std::string& path)
{
    // A missing model sound plays nothing and loads nothing, without a word.
    const QFileInfo file(QString::fromStdString(path));
    if (path.empty() || !file.isFile() || file.size() == 0)
        return;
    if (!m_sound_player)
        m_sound_player = std::make_shared<sonorith::SoundPlayer>();
    m_sound_player->Play(path); // a file the player cannot read plays nothing
    m_model_sound_path = path;

    try {
        if (m_pc_word_list && m_ts_wavediagram)
            m_pc_word_list->setCurrentWidget(m_ts_wavediagram);
        if (!m_model_active_sound)
            return;
        m_model_active_sound->GetSoundDuration();
        m_model_active_sound->CloseSound();
        if (m_model_loading)
            return; // a load is under way: the sound only plays
        m_model_loading = true;
        m_model_active_sound->SetLoadingMode(0);
        if (m_model_active_sound->LoadSound(QString::fromStdString(path)) != 0) {
            // Refused (not a sound the view reads): no load is under way.
            m_model_active_sound->CloseSound();
            m_model_loading = false;
        }
        if (ActiveSoundEditor1 && m_pg_web_browsers
            && m_pg_web_browsers->currentWidget() == m_aop_recording_diagram) {
            ActiveSoundEditor1->GetSoundDuration();
            ActiveSoundEditor1->CloseSound();
            const std::string recording = sonorith::JoinPath(
                sonorith::JoinPath(m_program_folder, m_user_name), m_current_word + ".wav");
            if (!m_current_word.empty() && sonorith::FileExists(recording) && !m_recording_loading) {
                m_recording_loading = true;
                ActiveSoundEditor1->SetLoadingMode(0);
                if (ActiveSoundEditor1->LoadSound(QString::fromStdString(recording)) != 0) {
                    ActiveSoundEditor1->CloseSound();
                    m_recording_loading = false;
                }
            }
        }
    } catch (...) {
        // The sound has played; the views keep what they showed.
    }
}

void TMainForm::SetupSoundListBox(TWordsListBox* list)
{
    if (!list)
        return;
    m_focused_list_box = list;
    const std::string indexFile = sonorith::FindPathNoCase(GetIndexFilePath(list));
    list->ListWords(indexFile, m_pattern_observer.GetFormat(indexFile), list->GetGrouped(), true);
    for (TWordsListBox* step : { m_wlb_short_words, m_wlb_long_words }) {
        step->SetVowelConsonantSound(m_lb_vwords_1->GetVowelConsonantSoundString());
        step->SetTypeListBox(m_lb_vwords_1->GetTypeListBox());
    }
    if (list->GetCount() == 0)
        list->ListWords(indexFile, std::string(), list->GetGrouped(), true);
    for (TWordsListBox* l : { list, m_wlb_short_words, m_wlb_long_words })
        l->SetDefaultPatterns();
}

void TMainForm::RelistWordBox(TWordsListBox* list, const std::string& format, bool grouped)
{
    if (!list)
        return;
    list->SetItemIndex(-1);
    list->ListWords(sonorith::FindPathNoCase(GetIndexFilePath(list)), format, grouped, true);
    list->SetDefaultPatterns();
}

void TMainForm::PlayRVWords(QObject*, int jump)
{
    if (m_legend_form)
        m_legend_form->m_label_tip->setText(QStringLiteral(
            "Usage: You can remove the tip to expand the word list by unchecking Display Tips."));
    using sonorith::TipTable;
    std::string word;
    if (m_tip_view && m_tip_view == m_rv_alphabet && m_selected_letter)
        word = sonorith::TipLinkWord(m_catalogue, TipTable::Letter,
            sonorith::LetterIndex(Caption(m_selected_letter).toStdString()[0]), {}, jump);
    else if (m_tip_view && m_tip_view == m_rv_vowel)
        word = sonorith::TipLinkWord(
            m_catalogue, TipTable::Vowel, RowOf(m_vowel_panels, m_current_vowel_panel), {}, jump);
    else if (m_tip_view && m_tip_view == m_rv_consonant) {
        // By the consonant's name: its caption may show an IPA symbol.
        const int row = RowOf(m_consonant_panels, m_current_consonant_panel);
        if (row >= 0)
            word = sonorith::TipLinkWord(
                m_catalogue, TipTable::Consonant, 0, m_catalogue.m_consonant_apa[std::size_t(row)], jump);
    }
    // A link of another tip (a spelling rule's) names no word here.
    if (word.empty())
        return;
    FetchWordAudio(word);
    const std::string found
        = sonorith::FindWaveFile(sonorith::JoinPath(m_program_folder, "Sounds") + "/", word + ".wav", true);
    if (!found.empty()) {
        if (!m_sound_player)
            m_sound_player = std::make_shared<sonorith::SoundPlayer>();
        m_sound_player->Play(found);
    } else if (m_lb_alphabet) {
        m_lb_alphabet->PlayWord(word, true);
    }
}

void TMainForm::m_agb_step_1Click()
{
    SaveSelectedWords();
    TFormSoundSelection dialog(this);
    dialog.SetMainWindow(this);
    dialog.exec();
}

bool TMainForm::IsWordCompleted(const std::string& word) const
{
    const auto it = m_word_scores.find(word);
    return it != m_word_scores.end() && sonorith::IsScoreCompleted(it->second, m_complete_target);
}
