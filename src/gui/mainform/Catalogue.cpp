// The main window's page set-up, the tips, the spelling-rule choices and the
// colours and options of the sound panels.
#include "gui/mainform/MainForm.h"

#include "gui/widgets/LegendForm.h"

#include "core/catalogue/PatternChoice.h"
#include "core/catalogue/TipMarkup.h"
#include "core/platform/Paths.h"
#include "gui/dialogs/PronunciationTesting.h"
#include "gui/Messages.h"
#include "gui/WidgetHelpers.h"
#include "gui/widgets/ColorSelector.h"
#include "gui/widgets/GroupedList.h"
#include "gui/widgets/TipView.h"
#include "gui/widgets/WebBrowser.h"
#include "gui/widgets/WordsListBox.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QScreen>
#include <QTabWidget>
#include <QToolButton>

#include <functional>

using sonorith::SetFontColor;

namespace {

// Runs an action when a widget loses the keyboard focus (a VCL OnExit).
class FocusOutFilter : public QObject {
public:
    FocusOutFilter(QObject* parent, std::function<void()> action)
        : QObject(parent)
        , m_action(std::move(action))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut)
            m_action();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_action;
};

} // namespace

void TMainForm::InitContent()
{
    // The sounds-information list, kept hidden: a sound's name, its IPA and
    // APA symbols and a sample word, each a link that plays it.
    m_aol_sounds_info = new GroupedList(this, QStringLiteral("m_aol_sounds_info"));
    m_aol_sounds_info->hide();
    m_aol_sounds_info->SetColumns({ { QStringLiteral("Sound"), 0, GroupedList::ColumnKind::Html } });
    const auto soundInfo = [this](QTreeWidgetItem* group, const char* name, const char* key, const char* ipa,
                               const char* apa, const char* word) {
        const auto link = [](const char* target, const char* text) {
            return QStringLiteral("<a href=\"play_word/%1\">%2</a>")
                .arg(QLatin1String(target), QString::fromLatin1(text).toHtmlEscaped());
        };
        m_aol_sounds_info->AddItem(group,
            { QStringList { QLatin1String(name), link(key, ipa), link(key, apa), link(word, word) }.join(
                QStringLiteral("<br>")) });
    };
    QTreeWidgetItem* vowels = m_aol_sounds_info->AddGroup(QStringLiteral("Vowels & Diphthongs"));
    soundInfo(vowels, "long a sound", "long_a_sound", "eI", "(", "ace");
    soundInfo(vowels, "long e sound", "long_e_sound", "i:", "-", "bee");
    soundInfo(vowels, "long i sound", "long_i_sound", "aI", "1", "bite");
    QTreeWidgetItem* consonants = m_aol_sounds_info->AddGroup(QStringLiteral("Consonants"));
    soundInfo(consonants, "Long A Sound", "long_a_sound", "eI", "(", "ace");

    // Word-length filters of the step-by-step lists.
    m_wlb_short_words->SetWordMaxMinLength(6, 0);
    m_wlb_long_words->SetWordMaxMinLength(20, 7);

    // The quick-menu buttons over the lists: white above, a silver mirror
    // that fades to white below.
    for (auto [button, list] : QuickMenuLists()) {
        if (button && button != m_atb_short_words_menu)
            button->setStyleSheet(QStringLiteral(
                "QToolButton { border: 1px solid #A0A0A0; border-radius: 3px; padding: 1px;"
                " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #FFFFFF, stop:0.5 #FFFFFF,"
                " stop:0.501 #C0C0C0, stop:1 #FFFFFF); }"));
    }

    // The word calendar: a blue caption fading to white, chosen days and
    // today in pale blue, orange day numbers, the months around in grey.
    if (PlannerMonthView1) {
        MonthPlanner::Colors colors;
        colors.month_from = QColor(0x77, 0xBB, 0xFF);
        colors.month_to = Qt::white;
        colors.caption_text = QColor(0x84, 0xC1, 0xFF);
        colors.caption_height = 22;
        colors.select = QColor(0xC5, 0xEF, 0xFC);
        colors.today_from = QColor(0xC5, 0xEF, 0xFC);
        colors.today_to = Qt::white;
        colors.day_text = QColor(0xFF, 0x80, 0x00);
        colors.inverse_from = QColor(0xE2, 0xE2, 0xE2);
        colors.inverse_to = Qt::white;
        colors.inverse_text = QColor(0x80, 0x80, 0x80);
        PlannerMonthView1->SetColors(colors);
    }

    // The tool-bar styler: both gradients from a light blue to white.
    AdvToolBarFantasyStyler.background_from = AdvToolBarFantasyStyler.dock_from = QColor(0x77, 0xBB, 0xFF);
    AdvToolBarFantasyStyler.background_to = AdvToolBarFantasyStyler.dock_to = Qt::white;

    SetActionImage(m_act_show_commands, -1);

    m_online_word_page = "Phonetics.php?word=";

    // The quiz window lives, hidden, as long as the main window.
    m_pronunciation_testing = new TFormPronunciationTesting(this);

    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        m_screen_width = area.width();
        m_screen_height = area.height();
    }
    ApplyScreenPageSetUp();
    if (m_date_reading_note)
        m_date_reading_note->setDate(QDate::currentDate());

    m_main_observer.SetMainForm(this);
    m_program_folder = sonorith::ResolveProgramFolder();
    m_navigation_flag = m_browse_flag = m_navigation_flag_3 = "true";

    MainPageControl->setCurrentWidget(m_tb_vowels);

    // Panel arrays, found by the names the handlers and commands use.
    for (int i = 0; i < 26; ++i)
        m_letter_panels[std::size_t(i)]
            = findChild<QWidget*>(QStringLiteral("m_Letter") + QChar(QLatin1Char(char('A' + i))));
    for (std::size_t i = 0; i < m_vowel_panels.size(); ++i)
        m_vowel_panels[i]
            = findChild<QWidget*>(QStringLiteral("m_pl_") + QLatin1String(sonorith::kVowelSymbols[i].key));
    for (std::size_t i = 0; i < m_consonant_panels.size(); ++i)
        m_consonant_panels[i] = findChild<QWidget*>(
            QStringLiteral("m_pl_%1_sound").arg(QLatin1String(sonorith::kConsonantSymbols[i].name)));

    sonorith::FillSymbolTables(m_catalogue);
    sonorith::FillLetterContent(m_catalogue);
    sonorith::FillConsonantContent(m_catalogue);
    sonorith::FillVowelContent(m_catalogue);

    setWindowTitle(QStringLiteral("Sonorith --- English Pronunciation Trainer 6.4.1.0"));
    if (m_lb_version_num)
        m_lb_version_num->setText(QStringLiteral("Sonorith --- English Pronunciation Trainer"));
    // A recording fetched from a page lands where the word lists find it.
    sonorith::WebBrowser::SetDownloadFolder(sonorith::JoinPath(m_program_folder, "Sounds/Samples"));
    resize(1028, 780);

    for (TWordsListBox* list :
        { m_lb_alphabet, m_lb_vwords_1, m_lb_vwords_2, m_lb_similar_vwords, m_lb_cwords_1, m_lb_cwords_2,
            m_lb_similar_cwords, m_lb_silent_letter, m_lb_double_letter, m_lb_two_vowel, m_lb_end_D_or_S,
            m_lwb_all_words, m_lwb_selected_words, m_lwb_review_words, m_wlb_short_words, m_wlb_long_words })
        list->Attach(&m_main_observer);
    m_lwb_review_words->SetListByType(2);

    sonorith::FillSilentLetterContent(m_catalogue);
    sonorith::FillDoubleLetterContent(m_catalogue);
    sonorith::FillEndingContent(m_catalogue);
    sonorith::FillSpecialSoundContent(m_catalogue);
    sonorith::FillTwoVowelContent(m_catalogue);

    for (TWordsListBox* list : { m_lb_vwords_1, m_lb_vwords_2, m_lb_cwords_1, m_lb_cwords_2,
             m_lb_silent_letter, m_lb_double_letter, m_lb_two_vowel, m_lb_end_D_or_S })
        list->Attach(&m_pattern_observer);
    m_lb_similar_vwords->SetDisplayPatterns(false);
    m_lb_similar_cwords->SetDisplayPatterns(false);

    // Leaving a sound-folder edit checks and applies it.
    m_ed_sec_sound_dir_1->installEventFilter(
        new FocusOutFilter(m_ed_sec_sound_dir_1, [this] { OnSoundSource1Exit(m_ed_sec_sound_dir_1); }));
    m_ed_sec_sound_dir_2->installEventFilter(
        new FocusOutFilter(m_ed_sec_sound_dir_2, [this] { OnSoundSource2Exit(m_ed_sec_sound_dir_2); }));

    // The word lists' downloader and the one player they share.
    SetUpWordPlayback();
    ConnectSoundPanels();
}

// ---------------------------------------------------------------- tips

void TMainForm::RenderTip(QWidget* view, const std::string& tip)
{
    m_tip_view = view;
    m_last_tip_text = tip;
    if (!m_rv_tip)
        return;
    m_rv_tip->Clear();
    for (int style : { 0, 3, 4 })
        m_rv_tip->SetStyleColor(style, m_rv_style_tips.text_colors[std::size_t(style)]);
    m_rv_tip->SetHoverColor(m_rv_style_tips.hover_color);
    for (const sonorith::TipLine& line : sonorith::ParseTip(tip)) {
        if (line.is_break)
            m_rv_tip->AddBreak();
        else
            m_rv_tip->AddCenterLine(
                QString::fromLatin1(line.text.c_str(), qsizetype(line.text.size())), line.style);
    }
    m_rv_tip->Format();
}

// ---------------------------------------------------------------- spelling rules

namespace {
struct RuleControls {
    sonorith::RuleFamily family;
    QComboBox* box;
    QToolButton* button;
    TWordsListBox* list;
    std::string* letters;
};
} // namespace

void TMainForm::OnSilentLetterChange(QWidget*)
{
    ChooseRulePattern(sonorith::RuleFamily::Silent);
}

void TMainForm::OnDoubleLettersChange(QWidget*)
{
    ChooseRulePattern(sonorith::RuleFamily::Double);
}

void TMainForm::OnTwoVowelsChange(QWidget*)
{
    ChooseRulePattern(sonorith::RuleFamily::TwoVowel);
}

void TMainForm::OnEndDorSChange(QWidget*)
{
    ChooseRulePattern(sonorith::RuleFamily::Ending);
}

void TMainForm::ChooseRulePattern(sonorith::RuleFamily family)
{
    using sonorith::RuleFamily;
    const RuleControls rc = family == RuleFamily::Silent ? RuleControls { family, m_cb_silent_letter,
        m_agb_silent_rule, m_lb_silent_letter, &m_silent_letters }
        : family == RuleFamily::Double ? RuleControls { family, m_cb_double_letter, m_agb_double_rule,
              m_lb_double_letter, &m_double_letters }
        : family == RuleFamily::TwoVowel
        ? RuleControls { family, m_cb_two_vowel, m_agb_two_vowel_rule, m_lb_two_vowel, &m_two_vowel_letters }
        : RuleControls { family, m_cb_end_D_or_S, m_agb_ending_rule, m_lb_end_D_or_S, &m_ending_letters };

    // The tip's title shows the choice in the chosen letters' colour.
    m_pl_tip->setFont(rc.box->font());
    QPalette p = m_pl_tip->palette();
    if (m_cs_btn_selected_letters)
        p.setColor(QPalette::WindowText, m_cs_btn_selected_letters->SelectedColor());
    m_pl_tip->setPalette(p);
    m_pl_tip->setText(rc.box->currentText());
    m_tip_heading_panel = nullptr;

    StopPlayingRuleWords(rc.list);

    const int item = rc.box->currentIndex();
    if (item >= 0) {
        try {
            const std::string text = rc.box->currentText().toLatin1().toStdString();
            const sonorith::PatternChoice choice = sonorith::ChoosePattern(family, item, text);
            *rc.letters = choice.letters;
            const bool ending = family == RuleFamily::Ending;
            if (!ending)
                rc.button->setEnabled(!choice.general);
            if (choice.general || ending)
                rc.list->Clear();
            RenderTip(m_rv_tip, sonorith::PatternTip(m_catalogue, family, choice));
            if (m_legend_form) {
                m_current_word = choice.page_key;
                if (ending)
                    rc.button->setEnabled(!choice.general);
                if (QString::fromStdString(m_browse_flag).compare(QStringLiteral("true"), Qt::CaseInsensitive)
                    == 0)
                    OpenCurrentWordPage();
            }
            if (!choice.index_file.empty())
                ListRuleWords(rc.list, choice.index_file);
        } catch (...) {
            // A failed choice leaves tip and list as they were; the mirror still goes out.
        }
    }

    if (rc.list) {
        const std::string format
            = sonorith::ListFormatCommand(rc.list->GetCurrentFormat(), rc.list->GetGrouped());
        SendToStudents(sonorith::PatternMirrorLink(rc.box->currentText().toLatin1().toStdString(), format));
    }
    if (rc.list && rc.button)
        rc.button->setMenu(RuleListMenu(rc.list));
}

void TMainForm::ListRuleWords(TWordsListBox* list, const std::string& indexFile)
{
    m_focused_list_box = list;
    // Index files are shipped in lower case; the names built here are not.
    const std::string path = sonorith::FindPathNoCase(sonorith::JoinPath(
        sonorith::JoinPath(sonorith::JoinPath(m_program_folder, m_user_name), m_exercise_name), indexFile));
    const bool grouped = list->GetGrouped();
    list->ListWords(path, m_pattern_observer.GetFormat(path), grouped, true);
    if (list->GetCount() == 0)
        list->ListWords(path, std::string(), grouped, true);
    list->SetDefaultPatterns();
}

void TMainForm::StopPlayingRuleWords(TWordsListBox* list)
{
    if (list)
        list->StopPlayingWords();
}

QMenu* TMainForm::RuleListMenu(TWordsListBox* list)
{
    return list ? list->PopupMenu() : nullptr;
}

void TMainForm::OpenCurrentWordPage()
{
    if (m_legend_form)
        NavigateBrowser(m_legend_form->GetPictureLink(m_current_word, false), false, m_browser_tutorial_online);
}

// ---------------------------------------------------------------- colours

void TMainForm::ApplySoundLabelColor(const QColor& color)
{
    for (QWidget* w : { m_selected_vowel_1, m_selected_vowel_2, m_selected_consonant_1,
             m_selected_consonant_2, m_selected_letter })
        SetFontColor(w, color);
    for (QWidget* w : std::initializer_list<QWidget*> { m_pl_IPA_pronunciation, m_pl_vowel_1, m_pl_vowel_2,
             m_pl_vowel, m_pl_consonant_1, m_pl_consonant_2, m_pl_consonant })
        SetFontColor(w, color);
}

void TMainForm::ApplySoundPanelColor(const QColor& color)
{
    for (QWidget* w : m_vowel_panels) {
        if (w != m_selected_vowel_1 && w != m_selected_vowel_2)
            SetFontColor(w, color);
    }
    for (QWidget* w : m_consonant_panels) {
        if (w != m_selected_consonant_1 && w != m_selected_consonant_2)
            SetFontColor(w, color);
    }
    for (QWidget* w : m_letter_panels) {
        if (w != m_selected_letter)
            SetFontColor(w, color);
    }
}

void TMainForm::ApplyPatternLabelColor(const QColor& color)
{
    for (QWidget* w : std::initializer_list<QWidget*> { m_pl_sound_a, m_pl_sound_e, m_pl_sound_i,
             m_pl_sound_o, m_pl_sound_u, m_pl_sound_oo, m_pl_sound_others, m_pl_voiced_consonants,
             m_pl_unvoiced_consonants, m_pl_other_consonants, m_pl_nasal_consonants, m_pl_lable_IPA,
             m_cb_silent_letter, m_cb_double_letter, m_cb_two_vowel, m_cb_end_D_or_S })
        SetFontColor(w, color);
}

// ---------------------------------------------------------------- hidden words, sound folders

void TMainForm::ApplyHiddenWordsDisplay()
{
    // Every list that is listed tells the main window its own last word,
    // which would replace the word the learner chose (and where the next
    // recording is saved) at every activation. Listing the same files again
    // only shows or hides words: the chosen word stays.
    const std::string chosen = m_current_word;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        const bool show = m_cb_display_hidden_words->isChecked();
        for (TWordsListBox* list : { m_lb_vwords_1, m_lb_vwords_2, m_lb_cwords_1, m_lb_cwords_2 }) {
            list->SetDisplayHiddenWords(show);
            RelistRuleWords(list);
        }
        RelistRuleWords(m_lb_similar_vwords);
        RelistRuleWords(m_lb_similar_cwords);
        for (TWordsListBox* list :
            { m_lb_silent_letter, m_lb_double_letter, m_lb_two_vowel, m_lb_end_D_or_S }) {
            list->SetDisplayHiddenWords(show);
            RelistRuleWords(list);
        }
        m_lwb_all_words->SetDisplayHiddenWords(show);
        // The Find page's search runs again, so the all-words list shows or
        // hides its words too. This runs at every return to the window: a
        // pattern without recordings must not open the download page each
        // time, and closing that page would bring it straight back.
        SearchWordsByPattern(false);
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    if (m_current_word != chosen) {
        m_current_word = chosen;
        if (m_pl_current_word)
            m_pl_current_word->setText(QString::fromLatin1(chosen.c_str()));
        ShowLearningListState();
    }
}

void TMainForm::RelistRuleWords(TWordsListBox* list)
{
    // Lists the same file again, keeping the list's current format ("*")
    // and grouping, so hidden words appear or go.
    const std::string file = list->GetCurrentFile();
    if (file.empty())
        return;
    // The row the learner chose stays chosen when it is still listed.
    const int row = list->GetItemIndex();
    const std::string chosen = row >= 0 && row < list->GetCount() ? list->GetItemText(row) : std::string();
    list->ListWords(file, "*", list->GetGrouped(), false);
    if (chosen.empty())
        return;
    for (int r = 0; r < list->GetCount(); ++r) {
        if (list->GetItemText(r) == chosen) {
            list->SetItemIndex(r);
            list->scrollTo(list->model()->index(r, 0));
            break;
        }
    }
}

void TMainForm::OnDisplayHiddenWordsCheck(QWidget*)
{
    const bool show = m_cb_display_hidden_words->isChecked();
    if (m_legend_form)
        m_legend_form->m_cb_display_hidden_words->setChecked(show);
    if (m_cb_display_hidden_words2)
        m_cb_display_hidden_words2->setChecked(show);
    SetActionImage(m_act_display_hidden_words, show ? m_mark_image_index : -1);
    SendToStudents("cmd.php?snr_cmd/" + m_cmd_check_cmd + "/"
        + m_cb_display_hidden_words->text().toLatin1().toStdString() + (show ? "/true/" : "/false/"));
    ApplyHiddenWordsDisplay();
    SaveDisplaySettings();
}

void TMainForm::OnSoundSource1Exit(QWidget*)
{
    SoundSourceExit(1);
}

void TMainForm::OnSoundSource2Exit(QWidget*)
{
    SoundSourceExit(2);
}

void TMainForm::SoundSourceExit(int source)
{
    // The warning box takes the focus from the edit: that exit is not the learner's.
    static bool running = false;
    if (running)
        return;
    running = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done { running };

    QLineEdit* edit = source == 1 ? m_ed_sec_sound_dir_1 : m_ed_sec_sound_dir_2;
    const std::string text = edit->text().toStdString();
    if (!text.empty() && !sonorith::DirectoryExists(sonorith::NativePath(text))) {
        edit->clear();
        ShowMessageForm(this, "Warning",
            "\n\nThe path for sound " + std::to_string(source)
                + " does not exist. Please enter a correct sound path.");
        edit->setFocus();
        return;
    }
    const std::string one = m_ed_sec_sound_dir_1->text().toStdString();
    const std::string two = m_ed_sec_sound_dir_2->text().toStdString();
    const bool changed
        = (!one.empty() && one != m_saved_sound_dir_1) || (!two.empty() && two != m_saved_sound_dir_2);
    if (!changed)
        return;
    // Both folders go into the new list, the one left alone too: applying a
    // list that named only the edited folder would drop the other.
    std::vector<std::string> folders;
    if (!one.empty())
        folders.push_back(m_cb_sound_1->isChecked() ? one : one + "-false");
    if (!two.empty())
        folders.push_back(m_cb_sound_2->isChecked() ? two : two + "-false");
    m_saved_sound_dir_1 = one;
    m_saved_sound_dir_2 = two;
    ApplySoundSources(folders);
    ApplyHiddenWordsDisplay();
    SaveDisplaySettings();
}
