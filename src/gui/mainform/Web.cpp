// The main window's web glue: the command executor and browser navigation.
#include "gui/mainform/MainForm.h"

#include "core/platform/Paths.h"
#include "core/platform/SoundPlayer.h"
#include "core/web/CommandLink.h"
#include "core/web/CommandScope.h"
#include "core/web/CommandTrust.h"
#include "core/web/NavigationSpec.h"
#include "core/wordlist/SoundSources.h"
#include "gui/Messages.h"
#include "gui/widgets/WordsListBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTabWidget>

#include <algorithm>

namespace {

bool SameNoCase(const std::string& a, const std::string& b)
{
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A page of a pager, found by the component name commands use for it.
QWidget* PageNamed(QTabWidget* pager, const char* name)
{
    if (!pager)
        return nullptr;
    for (int i = 0; i < pager->count(); ++i)
        if (pager->widget(i)->objectName() == QLatin1String(name))
            return pager->widget(i);
    return nullptr;
}

void ShowPage(QTabWidget* pager, QWidget* page)
{
    if (pager && page && pager->indexOf(page) >= 0)
        pager->setCurrentWidget(page);
}

struct PageCommand {
    const char* keyword;
    const char* page;
};

// Keywords that show a page of the main pager.
const PageCommand kMainPages[] = {
    {"alphabet_page", "m_tb_alphabets"},
    {"vowels_page", "m_tb_vowels"},
    {"rules_page", "m_tb_simple_rules"},
    {"consonants_page", "m_tb_consonants"},
    {"find_page", "m_tb_find"},
    {"settings_page", "m_tb_settings"},
    {"about_page", "m_tb_about"},
};

// Keywords that show a page of the browser pager.
const PageCommand kBrowserPages[] = {
    {"online_tutorial_page", "m_ts_online_tutorial"},
    {"study_English_online_page", "m_tb_study_English_online"},
    {"video_player_page", "m_ts_studying_video"},
    {"text_2_speech_page", "m_ts_text_2_speech"},
    {"sentence_grammar", "m_ts_sentences"},
    {"online_resources_page", "m_ts_online_resources"},
};

QWidget* ActivePage(const TMainForm& form)
{
    return form.MainPageControl ? form.MainPageControl->currentWidget() : nullptr;
}

bool ActivePageIs(const TMainForm& form, const char* name)
{
    const QWidget* page = ActivePage(form);
    return page && page->objectName() == QLatin1String(name);
}

void ActivateMainPage(TMainForm& form, const char* name)
{
    if (!ActivePageIs(form, name))
        ShowPage(form.MainPageControl, PageNamed(form.MainPageControl, name));
}

// The rule combo boxes of the rules page with their word lists, in the order
// the list-words command looks at them.
std::vector<std::pair<QComboBox*, TWordsListBox*>> RuleBoxes(TMainForm& form)
{
    return { { form.m_cb_silent_letter, form.m_lb_silent_letter },
        { form.m_cb_double_letter, form.m_lb_double_letter }, { form.m_cb_two_vowel, form.m_lb_two_vowel },
        { form.m_cb_end_D_or_S, form.m_lb_end_D_or_S } };
}

// Relists a list and the two step-by-step lists with the same format.
void RelistThree(TMainForm& form, TWordsListBox* chosen, const std::string& format, bool grouped, bool play)
{
    for (TWordsListBox* list : { chosen, form.m_wlb_short_words, form.m_wlb_long_words })
        if (list)
            list->ListWords(list->GetLastIdxFile(), format, grouped, play);
}

// The list-words branch; false only when no list was ever addressed and the
// subject chose none.
bool RunListWords(TMainForm& form, const sonorith::CommandLink& link)
{
    const sonorith::ListWordsCommand command = sonorith::CutListWords(link);
    if (!command.hasWhat)
        return true;
    const std::string& what = command.what;

    int index = 0;
    if (!ActivePageIs(form, "m_ap_step_by_step"))
        index = form.FindListWordsPage(what);

    std::vector<TWordsListBox*> candidates;
    if (ActivePageIs(form, "m_ap_step_by_step"))
        candidates = { form.m_wlb_short_words };
    else if (ActivePageIs(form, "m_tb_vowels"))
        candidates = { form.m_lb_vwords_1, form.m_lb_vwords_2, form.m_lb_similar_vwords };
    else if (ActivePageIs(form, "m_tb_consonants"))
        candidates = { form.m_lb_cwords_1, form.m_lb_cwords_2, form.m_lb_similar_cwords };
    if (index == -1)
        return true;

    const bool similarV = SameNoCase(what, "similar_vwords");
    const bool similarC = SameNoCase(what, "similar_cwords");
    TWordsListBox* chosen = nullptr;
    if (similarV || similarC) {
        chosen = similarV ? form.m_lb_similar_vwords : form.m_lb_similar_cwords;
        form.m_focused_list_box = chosen;
    } else {
        for (TWordsListBox* list : candidates)
            if (list && SameNoCase(list->GetVowelConsonantSoundString(), what)) {
                chosen = list;
                break;
            }
    }
    if (ActivePageIs(form, "m_tb_simple_rules")) {
        for (const auto& [box, list] : RuleBoxes(form))
            if (box && Contains(box->currentText().toStdString(), what)) {
                chosen = list;
                break;
            }
    }

    if (!command.hasPattern)
        return true;
    const std::string& pattern = command.pattern;
    // The sound slot named by {key} would be marked here; the slots belong to
    // the sound choice, which keeps no slot record yet.

    if (chosen && !similarV && !similarC) {
        if (Contains(pattern, ".wav"))
            RelistThree(form, chosen, pattern, true, false);
        else if (SameNoCase(pattern, "ungroup_words"))
            RelistThree(form, chosen, std::string(), false, false);
        else
            RelistThree(form, chosen, std::string(), true, false);
        form.m_focused_list_box = chosen;
    } else {
        if (ActivePageIs(form, "m_tb_simple_rules")) {
            bool done = false;
            for (const auto& [box, list] : RuleBoxes(form)) {
                if (!box || done)
                    continue;
                for (int i = 0; i < box->count(); ++i) {
                    if (Contains(box->itemText(i).toStdString(), what)) {
                        box->setCurrentIndex(i);
                        if (box == form.m_cb_silent_letter)
                            form.OnSilentLetterChange(box);
                        else if (box == form.m_cb_double_letter)
                            form.OnDoubleLettersChange(box);
                        else if (box == form.m_cb_two_vowel)
                            form.OnTwoVowelsChange(box);
                        else
                            form.OnEndDorSChange(box);
                        done = true;
                        break;
                    }
                }
            }
        }
        // Choosing a sound into a vowel or consonant slot belongs to the
        // sound choice, which lists its words and focuses its list.
        if (!form.m_focused_list_box)
            return false;
        if (form.m_focused_list_box != form.m_lb_similar_vwords && form.m_focused_list_box != form.m_lb_similar_cwords) {
            chosen = form.m_focused_list_box;
            if (Contains(chosen->GetLastIdxFile(), what) && pattern != chosen->GetCurrentFormat()) {
                for (TWordsListBox* list : { chosen, form.m_wlb_short_words, form.m_wlb_long_words })
                    if (list)
                        list->ListWords(list->GetLastIdxFile(), pattern, true, true);
            }
        }
    }

    // Without a chosen list there is no list to select the word in.
    if (!command.word.empty() && chosen) {
        const int row = chosen->FindWord(command.word);
        if (row >= 0) {
            chosen->SetItemIndex(row);
            form.PlayWord(chosen);
        }
    }
    return true;
}

void RunAlphabetLetter(TMainForm& form, const sonorith::CommandLink& link)
{
    ActivateMainPage(form, "m_tb_alphabets");
    std::vector<std::string> fields;
    if (!link.Fields("alphabet_letter", 1, fields))
        return;
    const int index = sonorith::LetterIndex(fields[0]);
    if (index < 0 || !form.m_letter_panels[std::size_t(index)])
        return;
    // The letter's sounds are chosen by the sound choice's letter handler,
    // which plays and lists them; the panel is what it is handed.
}

void RunListKey(TMainForm& form, const sonorith::CommandLink& link)
{
    std::vector<std::string> fields;
    if (!link.Fields("list_keycmd", 1, fields))
        return;
    if (!form.m_focused_list_box) {
        sonorith::ShowInformationBox(&form, QStringLiteral("Please select a word in a word list box first!"),
            QStringLiteral("Help"));
        return;
    }
    // The key goes to the word lists' key handler (a 16-bit key code) once
    // the lists have one.
}

// Plays "Sounds/" + name + ".wav" of the program folder and returns at once;
// a name that could leave that folder, or a missing file, plays nothing.
void RunPlaySound(TMainForm& form, const sonorith::CommandLink& link)
{
    std::vector<std::string> fields;
    if (!link.Fields("play_sound", 1, fields) || !sonorith::IsSafePathComponent(fields[0] + ".wav"))
        return;
    const std::string sounds = sonorith::JoinPath(form.GetExeDirectory(), "Sounds");
    const std::string path = sonorith::FindPathNoCase(sonorith::JoinPath(sounds, fields[0] + ".wav"));
    if (!sonorith::IsInsideFolder(sounds, path) || !sonorith::FileExists(path))
        return;
    if (!form.m_sound_player)
        form.m_sound_player = std::make_shared<sonorith::SoundPlayer>();
    form.m_sound_player->Play(path);
}

} // namespace

int TMainForm::FindListWordsPage(const std::string& what)
{
    auto nameHolds = [](const QWidget* panel, const std::string& key) {
        return panel && Contains(panel->objectName().toStdString(), key);
    };
    for (std::size_t i = 0; i < m_vowel_panels.size(); ++i) {
        if (nameHolds(m_vowel_panels[i], what) || SameNoCase(what, "similar_vwords")) {
            ActivateMainPage(*this, "m_tb_vowels");
            return int(i);
        }
    }
    // "similar_cwords" is the consonant page's own list, as "similar_vwords"
    // is the vowel page's.
    if (SameNoCase(what, "similar_cwords")) {
        ActivateMainPage(*this, "m_tb_consonants");
        return 0;
    }
    const std::string key = Contains(what, "Consonant") || Contains(what, "consonant") ? what.substr(9) : what;
    for (std::size_t j = 0; j < m_consonant_panels.size(); ++j) {
        if (nameHolds(m_consonant_panels[j], key)) {
            ActivateMainPage(*this, "m_tb_consonants");
            return int(j);
        }
    }
    if (Contains(what, "Silent") && m_cb_silent_letter && m_cb_silent_letter->count() > 0) {
        ActivateMainPage(*this, "m_tb_simple_rules");
        return 0;
    }
    for (QComboBox* box : { m_cb_double_letter, m_cb_two_vowel, m_cb_end_D_or_S }) {
        if (!box)
            continue;
        for (int i = 0; i < box->count(); ++i)
            if (Contains(box->itemText(i).toStdString(), what)) {
                ActivateMainPage(*this, "m_tb_simple_rules");
                return i;
            }
    }
    return -1;
}

bool TMainForm::ExecuteCommand(const std::string& text)
{
    const sonorith::CommandLink link(text);
    if (!link.IsCommand())
        return false;
    // Puts the browse flag and the running flag back on every way out.
    sonorith::CommandScope scope(m_browse_flag, m_command_running, m_command_depth, link.NoBrowse());

    const std::string keyword = link.Keyword();
    if (keyword == "alphabet_letter") {
        RunAlphabetLetter(*this, link);
    } else if (keyword == "list_words") {
        return RunListWords(*this, link);
    } else if (keyword == "play_sound") {
        RunPlaySound(*this, link);
    } else if (keyword == "list_keycmd") {
        RunListKey(*this, link);
    } else if (keyword == "btn_cmd") {
        // The buttons' commands arrive with the control commands.
    } else {
        for (const PageCommand& page : kMainPages)
            if (keyword == page.keyword) {
                ShowPage(MainPageControl, PageNamed(MainPageControl, page.page));
                return true;
            }
        auto* browsers = findChild<QTabWidget*>(QStringLiteral("m_pg_web_browsers"));
        for (const PageCommand& page : kBrowserPages)
            if (keyword == page.keyword) {
                ShowPage(browsers, PageNamed(browsers, page.page));
                return true;
            }
        // The media, speech, classroom, recorder and control commands are
        // accepted here and act once their parts of the window exist.
    }
    return true;
}

void TMainForm::WebCommand(const std::string& url, const std::string& pageUrl, bool& cancel)
{
    // Blanks arrive encoded in links; no other escape is decoded.
    std::string text = url;
    for (std::size_t at = text.find("%20"); at != std::string::npos; at = text.find("%20", at + 1))
        text.replace(at, 3, " ");
    // A page from elsewhere cannot drive the program: its command links are
    // cancelled and not run.
    if (sonorith::CommandLink(text).IsCommand()
        && !sonorith::IsTrustedCommandPage(pageUrl, sonorith::SiteRoot(), m_program_folder)) {
        cancel = true;
        return;
    }
    try {
        cancel = ExecuteCommand(text);
    } catch (...) {
        sonorith::ShowInformationBox(this, QStringLiteral("Execute Command error"), QStringLiteral("error"));
    }
}

bool TMainForm::NavigateBrowser(const std::string& spec, bool, QWidget* browser)
{
    auto* browsers = findChild<QTabWidget*>(QStringLiteral("m_pg_web_browsers"));
    QWidget* tutorialPage = PageNamed(browsers, "m_ts_online_tutorial");
    if (browser && browser == m_browser_tutorial_online && browsers && tutorialPage
        && browsers->currentWidget() != tutorialPage) {
        // A tutorial page the learner closed stays closed.
        if (!browsers->isTabVisible(browsers->indexOf(tutorialPage)))
            return false;
        browsers->setCurrentWidget(tutorialPage);
    }
    if (!browser)
        return false;
    m_browse_flag = "true";

    sonorith::NavigationContext context;
    context.siteRoot = sonorith::SiteRoot();
    context.programFolder = m_program_folder;
    context.currentWord = m_current_word;
    if (auto* internet = findChild<QCheckBox*>(QStringLiteral("m_cb_internet_avaialble")))
        context.internetAvailable = internet->isChecked();
    context.sentencesPageActive = browsers && browsers->currentWidget()
        && browsers->currentWidget()->objectName() == QLatin1String("m_ts_sentences");
    const sonorith::NavigationTarget target = sonorith::ResolveNavigation(spec, context);
    // The address is ready; there is no embedded browser yet to open it in.
    (void)target;
    return false;
}

void TMainForm::SendToStudents(const std::string&)
{
    // Nothing in this system keeps a classroom of its own to mirror to.
}

void TMainForm::LoadWebIcons()
{
    // No behaviour depends on the web-icon list; there is nothing to load.
}

bool TMainForm::ShowFeedbackWindow()
{
    // The feedback page needs an embedded browser; without one the learner
    // cannot choose the live demonstration, so the window closes.
    return false;
}
