// The main window's web glue: the command executor and browser navigation.
#include "gui/mainform/MainForm.h"

#include "gui/dialogs/FormLogin.h"

#include "core/platform/Paths.h"
#include "core/platform/SoundPlayer.h"
#include "core/web/AddressHistory.h"
#include "core/web/CommandLink.h"
#include "core/web/CommandScope.h"
#include "core/web/CommandTrust.h"
#include "core/web/MediaLink.h"
#include "core/web/NavigationSpec.h"
#include "core/web/SelectedWord.h"
#include "core/wordlist/SoundSources.h"
#include "gui/Messages.h"
#include "gui/dialogs/FormPopUpWindowRequest.h"
#include "gui/widgets/LegendForm.h"
#include "gui/widgets/MoviePlayer.h"
#include "gui/widgets/WordsListBox.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTextEdit>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QLineEdit>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QPlainTextEdit>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>
#include <cstdint>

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
    // The slot showing {key} is marked as filled last, so the next sound
    // chosen on that page takes the other slot.
    if (!command.key.empty()) {
        if (ActivePageIs(form, "m_tb_vowels")) {
            if (SameNoCase(command.key, form.m_lb_vwords_1->GetVowelConsonantSoundString())
                || SameNoCase(command.key, form.m_lb_vwords_2->GetVowelConsonantSoundString())) {
                for (QWidget* panel : form.m_vowel_panels)
                    if (panel && Contains(panel->objectName().toStdString(), command.key)) {
                        form.m_last_vowel_slot_panel = panel;
                        break;
                    }
            }
        } else if (ActivePageIs(form, "m_tb_consonants")) {
            if (SameNoCase(command.key, form.m_lb_cwords_1->GetVowelConsonantSoundString()))
                form.m_last_consonant_slot_panel = form.m_selected_consonant_1;
            else if (SameNoCase(command.key, form.m_lb_cwords_2->GetVowelConsonantSoundString()))
                form.m_last_consonant_slot_panel = form.m_selected_consonant_2;
        }
    }

    // Only a pattern naming sound files filters the words; anything else
    // ("group_words", "ungroup_words") says how to group all of them and is
    // no format a list could show as its name.
    const bool filters = Contains(pattern, ".wav");
    const std::string format = filters ? pattern : std::string();
    const bool grouped = filters || !SameNoCase(pattern, "ungroup_words");
    if (chosen && !similarV && !similarC) {
        RelistThree(form, chosen, format, grouped, false);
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
        // A sound no slot shows is chosen as a click on its panel would:
        // into a slot, its words listed and its list focused.
        const std::size_t at = std::size_t(index);
        if (ActivePageIs(form, "m_tb_vowels") && !similarV && at < form.m_vowel_panels.size()
            && form.m_vowel_panels[at])
            form.PlayVowelSound(form.m_vowel_panels[at]);
        else if (ActivePageIs(form, "m_tb_consonants") && !similarC && at < form.m_consonant_panels.size()
            && form.m_consonant_panels[at])
            form.PlayConsonantSound(form.m_consonant_panels[at]);
        if (!form.m_focused_list_box)
            return false;
        if (form.m_focused_list_box != form.m_lb_similar_vwords && form.m_focused_list_box != form.m_lb_similar_cwords) {
            chosen = form.m_focused_list_box;
            if (Contains(chosen->GetLastIdxFile(), what) && pattern != chosen->GetCurrentFormat())
                RelistThree(form, chosen, format, grouped, true);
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
    form.PlayAlphaSound(form.m_letter_panels[std::size_t(index)]);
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
    // The key code travels as a 16-bit virtual key, as the lists' own keys do.
    const auto key = static_cast<std::uint16_t>(sonorith::ReadLong(fields[0]));
    form.OnKeyDownListBox(form.m_focused_list_box, key, false, false);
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

bool TMainForm::ExecuteCommand(const std::string& text, sonorith::CommandLink::FieldText fields)
{
    const sonorith::CommandLink link(text, fields);
    if (!link.IsCommand())
        return false;
    // A nested command (a box of this one runs the event loop) reads its own.
    struct KeepFields {
        sonorith::CommandLink::FieldText& now;
        const sonorith::CommandLink::FieldText before;
        ~KeepFields() { now = before; }
    } keepFields { m_command_fields, m_command_fields };
    m_command_fields = fields;
    // Puts the browse flag and the running flag back on every way out.
    sonorith::CommandScope scope(m_browse_flag, m_executing_command, m_command_depth, link.NoBrowse());

    const std::string keyword = link.Keyword();
    if (RunClassroomCommand(keyword, text))
        return true;
    if (keyword == "alphabet_letter") {
        RunAlphabetLetter(*this, link);
    } else if (keyword == "list_words") {
        return RunListWords(*this, link);
    } else if (keyword == "play_sound") {
        RunPlaySound(*this, link);
    } else if (keyword == m_cmd_play_word) {
        std::vector<std::string> fields;
        if (link.Fields(m_cmd_play_word, 1, fields)) {
            // The box reacts as to typing; the handler says what the box holds.
            m_ed_word->setText(QString::fromLatin1(fields[0].data(), qsizetype(fields[0].size())));
            m_sb_say_the_wordClick();
        }
    } else if (keyword == m_cmd_break_word_cmd) {
        RunBreakWordCommand(text);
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
        for (const PageCommand& page : kBrowserPages)
            if (keyword == page.keyword) {
                ShowBrowserPage(PageNamed(m_pg_web_browsers, page.page));
                return true;
            }
        // The media, speech, classroom, recorder and control commands are
        // accepted here and act once their parts of the window exist.
    }
    return true;
}

void TMainForm::ShowBrowserPage(QWidget* page)
{
    if (!m_pg_web_browsers || !page || m_pg_web_browsers->indexOf(page) < 0)
        return;
    // A page whose tab is hidden would show with no tab to leave it by.
    m_pg_web_browsers->setTabVisible(m_pg_web_browsers->indexOf(page), true);
    // The change handler does the page's work once, whether or not the
    // page was already the one shown.
    {
        const QSignalBlocker quiet(m_pg_web_browsers);
        m_pg_web_browsers->setCurrentWidget(page);
    }
    m_pg_web_browsersChange();
}

std::string TMainForm::AskingPage(const sonorith::WebBrowser::Navigation& navigation) const
{
    // The engine does not say which frame a navigation of the whole page
    // came from: a link in a frame may target it. The page speaks for it
    // only when no frame of it holds a document that could not speak itself.
    if (navigation.framesUnknown)
        return {};
    for (const QUrl& frame : navigation.frameDocuments) {
        // A blank frame or one written in place is the page's own.
        if (frame.scheme() == QLatin1String("about"))
            continue;
        if (!sonorith::IsTrustedCommandPage(
                frame.toString(QUrl::FullyEncoded).toStdString(), sonorith::SiteRoot(), m_program_folder))
            return {};
    }
    return navigation.pageUrl.toString(QUrl::FullyEncoded).toStdString();
}

void TMainForm::WebCommand(const std::string& url, const std::string& pageUrl, bool& cancel)
{
    // Blanks arrive encoded in links: keywords and names with blanks are
    // found in the text. The other escapes are decoded field by field, once.
    std::string text = url;
    for (std::size_t at = text.find("%20"); at != std::string::npos; at = text.find("%20", at + 1))
        text.replace(at, 3, " ");
    m_link_clicked = true;
    // A command link is never navigated: not when it comes from elsewhere,
    // not when its command finds nothing to act on, not when it faults.
    cancel = sonorith::CommandLink(text).IsCommand();
    if (!cancel)
        return;
    // A page from elsewhere cannot drive the program, nor can a command
    // address of another site, whatever page holds the link.
    if (!sonorith::IsTrustedCommandPage(pageUrl, sonorith::SiteRoot(), m_program_folder))
        return;
    const QUrl address = QUrl(QString::fromStdString(pageUrl)).resolved(QUrl(QString::fromStdString(url)));
    if (!sonorith::IsTrustedCommandPage(
            address.toString(QUrl::FullyEncoded).toStdString(), sonorith::SiteRoot(), m_program_folder))
        return;
    try {
        ExecuteCommand(text, sonorith::CommandLink::FieldText::PercentEncoded);
    } catch (...) {
        sonorith::ShowInformationBox(this, QStringLiteral("Execute Command error"), QStringLiteral("error"));
    }
}

bool TMainForm::NavigateBrowser(const std::string& spec, bool, QWidget* target)
{
    auto* browsers = m_pg_web_browsers;
    QWidget* tutorialPage = m_ts_online_tutorial;
    if (target && target == m_browser_tutorial_online && browsers && tutorialPage
        && browsers->currentWidget() != tutorialPage) {
        // A tutorial page the learner closed stays closed.
        if (!browsers->isTabVisible(browsers->indexOf(tutorialPage)))
            return false;
        browsers->setCurrentWidget(tutorialPage);
    }
    auto* browser = qobject_cast<sonorith::WebBrowser*>(target);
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
    context.locationUrl = browser->LocationURL().toStdString();
    context.documentUrl = browser->DocumentUrl().toStdString();
    const sonorith::NavigationTarget where = sonorith::ResolveNavigation(spec, context);
    if (!where.navigate)
        return false;
    sonorith::WebBrowser::SetSiteFolder(sonorith::JoinPath(m_program_folder, "site"));
    sonorith::WebBrowser::SetLinksFolder(sonorith::JoinPath(m_program_folder, "Links"));
    browser->Navigate(QString::fromStdString(where.address));
    return true;
}

void TMainForm::SendToStudents(const std::string& link)
{
    // Nothing in this system keeps a classroom of its own to mirror to.
    if (m_sent_to_students)
        m_sent_to_students(link);
}

void TMainForm::LoadWebIcons()
{
    // No behaviour depends on the web-icon list; there is nothing to load.
}

// ---------------------------------------------------------------- the browsers

namespace {

// A page's layout with a browser filling it.
sonorith::WebBrowser* AddBrowser(QWidget* page, const char* name, QBoxLayout* layout = nullptr)
{
    if (!layout) {
        layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    auto* browser = new sonorith::WebBrowser(page, QString::fromLatin1(name));
    layout->addWidget(browser, 1);
    return browser;
}

QToolButton* ToolButton(QWidget* parent, const char* name, const QString& text, const QString& hint)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    return button;
}

// Hands every event of the application to the main window first.
class AppMessageFilter : public QObject {
public:
    explicit AppMessageFilter(TMainForm* form)
        : QObject(form)
        , m_form(form)
    {
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override { return m_form->AppMessage(receiver, event); }

private:
    TMainForm* m_form;
};

} // namespace

void TMainForm::SetUpBrowsers()
{
    using sonorith::WebBrowser;
    BuildOnlinePages();
    auto beforeNavigate = [this](WebBrowser* b, const WebBrowser::Navigation& n, bool& c) {
        m_web_browserBeforeNavigate2(b, n, c);
    };
    auto newWindow = [this](WebBrowser* b) { return m_browser_study_onlineNewWindow2(b); };

    m_browser_tutorial_online = AddBrowser(m_ts_online_tutorial, "m_browser_tutorial_online");
    m_browser_tutorial_online->SetBeforeNavigate(beforeNavigate);
    connect(m_browser_tutorial_online, &WebBrowser::documentComplete, this,
        [this] { TutorialOnlineDocumentCompleted(); });

    m_web_browser = AddBrowser(m_ts_online_resources, "m_web_browser");
    // The dictionary and the tutorial pages get the program's word and
    // player menus alone; the other browsers keep the engine's menu.
    m_web_browser->HideOwnContextMenu();
    m_browser_tutorial_online->HideOwnContextMenu();
    m_web_browser->SetBeforeNavigate(
        [this](WebBrowser* b, const WebBrowser::Navigation& n, bool& c) { WordInfoOnBeforeNavigate2(b, n, c); });

    // The web-browser page: its tool bar over the browser and its progress bar.
    auto* studyLayout = new QVBoxLayout(m_tb_study_English_online);
    studyLayout->setContentsMargins(0, 0, 0, 0);
    studyLayout->setSpacing(2);
    auto* bar = new QHBoxLayout;
    m_IEAddress = new QComboBox(m_tb_study_English_online);
    m_IEAddress->setObjectName(QStringLiteral("m_IEAddress"));
    m_IEAddress->setEditable(true);
    m_IEAddress->setInsertPolicy(QComboBox::NoInsert);
    m_IEAddress->setToolTip(tr("Type an address, or a word to look for"));
    m_sb_go = ToolButton(m_tb_study_English_online, "m_sb_go", tr("Go"), tr("Reload current page"));
    m_sb_go2 = ToolButton(m_tb_study_English_online, "m_sb_go2", tr("Say"), tr("Say the highlighted text"));
    m_atb_disable_ad = ToolButton(m_tb_study_English_online, "m_atb_disable_ad", tr("Block Ads"), tr("Block Ads"));
    m_atb_disable_ad->setCheckable(true);
    m_atb_disable_ad->setChecked(true);
    m_atb_launch_default_browser = ToolButton(m_tb_study_English_online, "m_atb_launch_default_browser",
        tr("Default Browser"), tr("Launch page to default browser"));
    m_sb_lauch_web_site = ToolButton(m_tb_study_English_online, "m_sb_lauch_web_site", tr("Home"), tr("Go to home page"));
    m_acp_busy = new QProgressBar(m_tb_study_English_online);
    m_acp_busy->setObjectName(QStringLiteral("m_acp_busy"));
    m_acp_busy->setRange(0, 11);
    m_acp_busy->setTextVisible(false);
    m_acp_busy->setFixedWidth(60);
    m_acp_busy->setValue(0);
    m_acp_busy->setEnabled(false);
    bar->addWidget(m_IEAddress, 1);
    for (QWidget* w : std::initializer_list<QWidget*> { m_sb_go, m_sb_go2, m_atb_disable_ad, m_atb_launch_default_browser,
             m_sb_lauch_web_site, m_acp_busy })
        bar->addWidget(w);
    studyLayout->addLayout(bar);
    m_browser_study_online = AddBrowser(m_tb_study_English_online, "m_browser_study_online", studyLayout);
    m_pb_study_english_online = new QProgressBar(m_tb_study_English_online);
    m_pb_study_english_online->setObjectName(QStringLiteral("m_pb_study_english_online"));
    m_pb_study_english_online->setRange(0, 100);
    m_pb_study_english_online->setMaximumHeight(6);
    m_pb_study_english_online->setTextVisible(false);
    m_pb_study_english_online->setValue(0);
    studyLayout->addWidget(m_pb_study_english_online);

    m_cwb_word_patterns = AddBrowser(m_aop_word_patterns, "m_cwb_word_patterns");
    for (WebBrowser* b : { m_browser_study_online, m_cwb_word_patterns }) {
        b->SetBeforeNavigate(beforeNavigate);
        b->SetNewWindow(newWindow);
        connect(b, &WebBrowser::documentComplete, this, [this] { StudyOnlineDocumentCompleted(); });
        connect(b, &WebBrowser::progressChange, this, &TMainForm::m_browser_study_onlineProgressChange);
        connect(b, &WebBrowser::downloadBegin, this,
            [this, b] { m_ad_filter.DownloadBegin(b->LocationURL().toStdString()); });
    }

    // Pop-ups arrive here, unseen, and are offered to the learner.
    m_new_browser_study_online = new WebBrowser(this, QStringLiteral("m_new_browser_study_online"));
    m_new_browser_study_online->hide();
    m_new_browser_study_online->SetBeforeNavigate([this](WebBrowser* b, const WebBrowser::Navigation& n, bool& c) {
        m_new_browser_study_onlineBeforeNavigate2(b, n, c);
    });
    m_new_browser_study_online->SetNewWindow([](WebBrowser*) { return nullptr; });

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TMainForm::Timer1Timer);
    Timer1->start();

    connect(m_pg_web_browsers, &QTabWidget::currentChanged, this, [this] { m_pg_web_browsersChange(); });
    connect(m_sb_go, &QToolButton::clicked, this, &TMainForm::m_sb_goClick);
    connect(m_sb_go2, &QToolButton::clicked, this, &TMainForm::m_mi_say_textClick);
    connect(m_atb_disable_ad, &QToolButton::clicked, this, &TMainForm::m_sb_goClick);
    connect(m_IEAddress->lineEdit(), &QLineEdit::returnPressed, this, &TMainForm::m_sb_goClick);
    connect(m_atb_launch_default_browser, &QToolButton::clicked, this, &TMainForm::m_atb_launch_default_browserClick);
    connect(m_sb_lauch_web_site, &QToolButton::clicked, this, &TMainForm::m_sb_lauch_web_siteClick);
    connect(m_cb_languages, &QComboBox::activated, this, [this] { m_cb_languagesChange(); });
    connect(m_IEAddress, &QComboBox::activated, this,
        [this](int index) { m_IEAddressUrlSelected(m_IEAddress->itemText(index)); });
    m_current_browser = m_browser_tutorial_online;

    // The word menu a selection in a page offers, and the browser menu.
    m_pm_say_the_word = new QMenu(this);
    m_pm_say_the_word->setObjectName(QStringLiteral("m_pm_say_the_word"));
    m_mi_say = m_pm_say_the_word->addAction(tr("Say"));
    m_mi_say->setObjectName(QStringLiteral("m_mi_say"));
    m_mi_say_and_add = m_pm_say_the_word->addAction(tr("Say and add to learning list"));
    m_mi_say_and_add->setObjectName(QStringLiteral("m_mi_say_and_add"));
    // A selection in a page becomes the transcript's text: this reads it all.
    m_mi_say_text = m_pm_say_the_word->addAction(tr("Say selected text"));
    m_mi_say_text->setObjectName(QStringLiteral("m_mi_say_text"));
    connect(m_mi_say_text, &QAction::triggered, this, &TMainForm::m_mi_say_textClick);
    m_pm_say_the_word->addSeparator();
    static const char* const kDefineNames[] = { "m_mi_define_in_Chinese", "m_mi_define_in_English",
        "m_mi_define_in_Japanese", "m_mi_define_in_Korean", "m_mi_define_in_Spanish", "m_mi_define_in_French",
        "m_mi_define_in_German", "m_mi_define_in_Polish" };
    for (std::size_t i = 0; i < m_mi_define.size(); ++i) {
        m_mi_define[i] = m_pm_say_the_word->addAction(tr("Define"));
        m_mi_define[i]->setObjectName(QString::fromLatin1(kDefineNames[i]));
    }
    connect(m_pm_say_the_word, &QMenu::aboutToShow, this, [this] { m_popup_menu_open = true; });
    m_pm_browser_right_click = new QMenu(this);
    m_pm_browser_right_click->setObjectName(QStringLiteral("m_pm_browser_right_click"));
    AddMovieActions(m_pm_browser_right_click);
    m_act_switch_click = m_pm_browser_right_click->addAction(tr("Apply right click to show this menu"));
    m_act_switch_click->setObjectName(QStringLiteral("m_act_switch_click"));
    m_act_switch_click->setCheckable(true);
    m_act_switch_click->setChecked(true);
    connect(m_pm_browser_right_click, &QMenu::aboutToShow, this, [this] { m_popup_menu_open = true; });
    connect(m_act_switch_click, &QAction::triggered, this, [this] { m_popup_menu_open = false; });

    // A single click is known once the double-click time has passed without
    // a second click; the timer waits for it without holding the event loop.
    m_click_timer = new QTimer(this);
    m_click_timer->setSingleShot(true);
    connect(m_click_timer, &QTimer::timeout, this, &TMainForm::FinishSingleClick);
    InstallAppFilter(new AppMessageFilter(this));
}

void TMainForm::m_web_browserBeforeNavigate2(
    sonorith::WebBrowser* sender, const sonorith::WebBrowser::Navigation& navigation, bool& cancel)
{
    try {
        const bool study = sender && sender == m_browser_study_online;
        const bool wasBusy = m_acp_busy->isEnabled();
        if (study) {
            m_acp_busy->setEnabled(true);
            // A browser that shows nothing yet has no name to add.
            const QString name = sender->LocationName();
            if (!name.isEmpty())
                setWindowTitle(QStringLiteral("Sonorith - ") + name);
            if (!m_address_from_user)
                m_IEAddress->setEditText(sender->LocationURL());
        }
        const std::string text = navigation.url.toString(QUrl::FullyEncoded).toStdString();
        WebCommand(text, AskingPage(navigation), cancel);
        if (cancel) {
            // A command loads nothing: the indicator stays as it was.
            if (study && !wasBusy)
                m_acp_busy->setEnabled(false);
            return;
        }
        // A media link the player could not play goes back to its page once:
        // the page's own filters let it through when it was clicked.
        if (!m_media_link_for_browser.empty() && sonorith::MediaCheckAddress(text) == m_media_link_for_browser) {
            m_media_link_for_browser.clear();
            return;
        }
        if (study) {
            if (m_ad_filter.m_allow_navigation)
                m_IEAddress->setEditText(sender->LocationURL());
            if (m_ad_filter.Cancel(text, m_atb_disable_ad->isChecked())) {
                cancel = true;
                m_acp_busy->setEnabled(false);
                m_acp_busy->setValue(0);
                return;
            }
        }
        if (text != "javascript:;")
            cancel = BrowserMediaLink(sender, text);
    } catch (...) {
        // A fault here must never stop the browser: the navigation goes on or
        // is cancelled as the flag stands.
    }
}

void TMainForm::WordInfoOnBeforeNavigate2(
    sonorith::WebBrowser* sender, const sonorith::WebBrowser::Navigation& navigation, bool& cancel)
{
    try {
        const std::string text = navigation.url.toString(QUrl::FullyEncoded).toStdString();
        WebCommand(text, AskingPage(navigation), cancel);
        if (cancel || text == "javascript:;")
            return;
        cancel = BrowserMediaLink(sender, text);
    } catch (...) {
    }
}

sonorith::WebBrowser* TMainForm::m_browser_study_onlineNewWindow2(sonorith::WebBrowser*)
{
    return m_new_browser_study_online;
}

void TMainForm::m_new_browser_study_onlineBeforeNavigate2(
    sonorith::WebBrowser*, const sonorith::WebBrowser::Navigation& navigation, bool& cancel)
{
    // An empty pop-up is no page yet; and while the learner answers for one
    // pop-up, a page that opens windows in a loop gets no more questions.
    if (navigation.url.isEmpty() || navigation.url.toString() == QLatin1String("about:blank"))
        return;
    if (m_popup_request_open) {
        cancel = true;
        return;
    }
    m_popup_request_open = true;
    try {
        TFormPopUpWindowRequest dialog(this);
        dialog.exec();
        switch (dialog.m_choice) {
        case 0:
            m_browser_study_online->Navigate(navigation.url.toString());
            cancel = true;
            break;
        case 1:
            // Only web pages leave the program.
            if (navigation.url.scheme() == QLatin1String("http") || navigation.url.scheme() == QLatin1String("https"))
                QDesktopServices::openUrl(navigation.url);
            else
                cancel = true;
            break;
        default:
            cancel = true;
            break;
        }
    } catch (...) {
    }
    m_popup_request_open = false;
}

void TMainForm::Timer1Timer()
{
    if (!m_acp_busy || !m_acp_busy->isEnabled())
        return;
    m_acp_busy->setValue(m_acp_busy->value() + 1);
    if (m_acp_busy->value() > 10) {
        // A page that will not finish is given up.
        m_acp_busy->setEnabled(false);
        m_browser_study_online->Stop();
        m_acp_busy->setValue(0);
    }
}

void TMainForm::m_pg_web_browsersChange()
{
    QWidget* page = m_pg_web_browsers->currentWidget();
    auto showTab = [this](QWidget* p) { m_pg_web_browsers->setTabVisible(m_pg_web_browsers->indexOf(p), true); };
    ClearOnlineActionImages();
    if (page == m_ts_online_teachers) {
        SetActionImage(m_act_connect_to_teacher, m_mark_image_index);
        m_current_browser = m_browser_online_teachers;
    }
    if (page == m_tb_study_English_online) {
        SetActionImage(m_act_studying_English_online, m_mark_image_index);
        m_current_browser = m_browser_study_online;
        if (!m_page_from_window_menu)
            MaximizeBrowserPanel();
        return;
    }
    if (page == m_ts_studying_video || page == AdvOfficePage_Calendar) {
        if (page == m_ts_studying_video)
            SetActionImage(m_act_video_player, m_mark_image_index);
        showTab(page);
        if (!m_page_from_window_menu)
            MaximizeBrowserPanel();
        return;
    }
    if (page == m_ts_text_2_speech) {
        SetActionImage(m_act_text_2_speech, m_mark_image_index);
        m_current_browser = m_browser_text_2_speech;
        return;
    }
    if (page == m_ts_sentences) {
        SetActionImage(m_act_online_sentences_grammar, m_mark_image_index);
        m_current_browser = m_browser_sentences;
        return;
    }
    // Before the start-up has made the help window, pages only switch.
    if (!m_legend_form)
        return;
    NormalBrowserPanel();
    if (page == m_ts_online_tutorial) {
        SetActionImage(m_act_online_tutorial, m_mark_image_index);
        m_current_browser = m_browser_tutorial_online;
        showTab(page);
        m_browse_flag = "true";
        // The current word's picture page opens in the tutorial browser.
        if (m_legend_form->m_cb_pic_type->count() > 0) {
            m_legend_form->m_cb_pic_type->setCurrentIndex(0);
            m_legend_form->m_cb_pic_typeChange();
        }
    } else if (page == m_ts_online_resources) {
        SetActionImage(m_act_online_resources, m_mark_image_index);
        m_current_browser = m_web_browser;
        showTab(page);
        UpdateOnlineWordPage(true);
    }
}

void TMainForm::MaximizeBrowserPanel()
{
    m_tb_nav_up->setProperty("imageIndex", 1);
    m_tb_nav_up->setToolTip(tr("Minimize"));
    m_sp_top_down->setSizes({ 0, m_sp_top_down->height() });
    m_sp_top_downMoved();
    SendToStudents("cmd.php?snr_cmd/btn_cmd/maximize_browser/");
}

void TMainForm::m_sb_goClick()
{
    m_ad_filter.UserButton();
    m_pg_web_browsers->setTabVisible(m_pg_web_browsers->indexOf(m_tb_study_English_online), true);
    MaximizeBrowserPanel();
    m_navigate_mode = QStringLiteral("block");
    m_navigation_flag = "true";
    m_browse_flag = "false";
    m_navigation_flag_3 = "false";
    const QString text = m_IEAddress->currentText().trimmed();
    // A full address (the site's, http or https) opens as it is; a host name
    // with ".com" gets "http://"; anything else is looked for on the site.
    QString address;
    if (sonorith::IsFullAddress(text.toStdString(), sonorith::SiteRoot())) {
        address = text;
    } else if (text.contains(QLatin1String(".com"))) {
        address = QStringLiteral("http://") + text;
    } else {
        address = QString::fromStdString(sonorith::SiteRoot()) + QStringLiteral("/Links/google_search.php?word=")
            + QString::fromLatin1(QUrl::toPercentEncoding(text));
    }
    m_IEAddress->setEditText(address);
    sonorith::WebBrowser::SetSiteFolder(sonorith::JoinPath(m_program_folder, "site"));
    m_browser_study_online->Navigate(address);
    m_address_navigation = true;
    m_address_from_user = true;
    m_pg_web_browsers->setCurrentWidget(m_tb_study_English_online);
    m_browser_study_online->setFocus();
}

void TMainForm::m_sb_lauch_web_siteClick()
{
    m_ad_filter.UserButton();
    NavigateBrowser("bookmarks.php?name="
            + QUrl::toPercentEncoding(QString::fromStdString(m_site_user_name)).toStdString(),
        false, m_browser_study_online);
}

void TMainForm::m_atb_launch_default_browserClick()
{
    // Only web pages are handed to the desktop's browser.
    const QUrl url(m_IEAddress->currentText().trimmed());
    if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
        QDesktopServices::openUrl(url);
}

void TMainForm::UpdateOnlineWordPage(bool force)
{
    if (m_act_window_word && m_act_window_word->isCheckable() && !m_act_window_word->isChecked())
        return;
    // The start-up dialog's language button, kept down, lets the page follow
    // the word.
    const QToolButton* follow = m_login_form ? m_login_form->m_tb_show_online_phonetic : nullptr;
    if ((follow && !follow->isChecked()) || m_executing_command
        || !m_pg_web_browsers->isTabVisible(m_pg_web_browsers->indexOf(m_ts_online_resources)))
        return;
    // The page shows the word when its "word" field is the word itself: the
    // page of "cats" does not show "cat".
    const QUrlQuery shown(QUrl(m_web_browser->DocumentUrl()).query());
    const bool showsWord = shown.hasQueryItem(QStringLiteral("word"))
        && shown.queryItemValue(QStringLiteral("word"), QUrl::FullyDecoded)
            == QString::fromStdString(m_current_word);
    if (force && !showsWord && m_pg_web_browsers->currentWidget() == m_ts_online_resources)
        NavigateBrowser(sonorith::MakeNavigationSpec(m_online_word_page + m_current_word), false, m_web_browser);
}

void TMainForm::StudyOnlineDocumentCompleted()
{
    // A picture or a plain text shown on its own is no page: its address
    // goes neither to the students nor into the address box.
    const QString url = m_browser_study_online->DocumentUrl();
    if (url.isEmpty() || !m_browser_study_online->DocumentIsHtml())
        return;
    m_navigate_mode = QUrl(url).host();
    SendToStudents(url.toStdString());
    if (!m_browser_study_online->IsLoading()) {
        m_IEAddress->setEditText(m_browser_study_online->LocationURL());
        m_navigate_mode = QStringLiteral("block");
        m_acp_busy->setEnabled(false);
        m_acp_busy->setValue(0);
    }
    // A typed address that has loaded joins the address history.
    if (m_address_navigation && m_hb_URL && !m_browser_study_online->IsLoading()) {
        std::vector<std::string> entries;
        for (int i = 0; i < m_hb_URL->count(); ++i)
            entries.push_back(m_hb_URL->itemText(i).toStdString());
        const std::size_t before = entries.size();
        sonorith::AddressHistory::Add(entries, url.toStdString());
        if (!entries.empty() && (entries.size() != before || m_hb_URL->itemText(0) != url)) {
            const QString shown = m_hb_URL->currentText();
            m_hb_URL->clear();
            for (const std::string& entry : entries)
                m_hb_URL->addItem(QString::fromStdString(entry));
            m_hb_URL->setEditText(shown);
        }
    }
    m_address_navigation = false;
    m_address_from_user = false;
    m_ad_filter.DocumentComplete();
}

void TMainForm::TutorialOnlineDocumentCompleted()
{
    const QString url = m_browser_tutorial_online->DocumentUrl();
    if (!url.isEmpty() && m_browser_tutorial_online->DocumentIsHtml())
        SendToStudents(url.toStdString());
    // A learner going through a chart by keys keeps the focus there: the
    // page completes a moment after the panel was chosen, wherever the
    // arrows have gone by then.
    QWidget* focus = QApplication::focusWidget();
    const auto holds = [focus](const auto& panels) {
        return focus && std::find(panels.begin(), panels.end(), focus) != panels.end();
    };
    const bool onChart = holds(m_letter_panels) || holds(m_vowel_panels) || holds(m_consonant_panels);
    if (!onChart && m_focused_list_box && m_focused_list_box->isEnabled() && m_focused_list_box->isVisible())
        m_focused_list_box->setFocus();
    m_pg_web_browsers->setEnabled(true);
    MainPageControl->setEnabled(true);
}

void TMainForm::m_browser_study_onlineProgressChange(int progress, int progressMax)
{
    if (progressMax != 0)
        m_pb_study_english_online->setValue(progress * 100 / progressMax);
}

// ---------------------------------------------------------------- the message hook

bool TMainForm::AppMessage(QObject* receiver, QEvent* event)
{
    const QEvent::Type type = event->type();
    // An Esc that closed a menu leaves the menu mode open, as on the
    // desktop: the next Esc only ends that mode. A learner pressing it once
    // more to be sure must not stop what is playing.
    if (type == QEvent::KeyPress) {
        if (qobject_cast<QMenu*>(receiver))
            m_esc_ends_menu_mode = static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
        else if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape)
            m_esc_ends_menu_mode = false;
        return false;
    }
    if (type == QEvent::MouseButtonPress)
        m_esc_ends_menu_mode = false;
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick)
        return false;
    auto* widget = qobject_cast<QWidget*>(receiver);
    if (!widget)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    // An event a widget ignores goes on to its parent: act on it once.
    static quint64 lastTimestamp = 0;
    static QEvent::Type lastType = QEvent::None;
    static Qt::MouseButton lastButton = Qt::NoButton;
    if (mouse->timestamp() == lastTimestamp && type == lastType && mouse->button() == lastButton)
        return false;
    lastTimestamp = mouse->timestamp();
    lastType = type;
    lastButton = mouse->button();

    const bool inBrowser = m_current_browser && (widget == m_current_browser || m_current_browser->isAncestorOf(widget));
    const bool inTarget = InClickTarget(widget);
    const QPoint at = mouse->globalPosition().toPoint();
    if (mouse->button() == Qt::LeftButton && (type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick)) {
        m_ad_filter.UserClick();
        if (!inTarget)
            return false;
        if (type == QEvent::MouseButtonRelease) {
            m_left_button_down = false;
        } else {
            m_double_click_seen = true;
            if (m_cb_auto_pause->isChecked())
                m_sp_pauseClick();
        }
        // The page changes its selection after it has seen the click; the
        // player has no selection to offer.
        if (inBrowser)
            QTimer::singleShot(
                QApplication::doubleClickInterval() / 2, this, [this, at] { ShowSelectionMenu(at); });
        return false;
    }
    if (mouse->button() == Qt::RightButton && type == QEvent::MouseButtonPress) {
        if (!inBrowser || !m_act_switch_click->isChecked())
            return false;
        m_pm_browser_right_click->popup(at);
        return true;
    }
    if (mouse->button() == Qt::LeftButton && type == QEvent::MouseButtonPress) {
        m_left_button_down = true;
        m_double_click_seen = false;
        if (inTarget) {
            m_click_pos = at;
            m_click_timer->start(QApplication::doubleClickInterval());
        }
    }
    return false;
}

void TMainForm::ShowSelectionMenu(const QPoint& globalPos)
{
    if (!m_current_browser || m_pm_say_the_word->isVisible())
        return;
    const QString selection = m_current_browser->SelectedText();
    if (selection.isEmpty())
        return;
    m_selected_text = selection.toStdString();
    m_rich_edit_text->setPlainText(selection);
    MainPageControl->setCurrentWidget(m_ts_transcript);
    const std::string word = sonorith::FirstSelectedWord(m_selected_text);
    if (!word.empty()) {
        const QString w = QString::fromStdString(word);
        m_ed_word->setText(w);
        m_mi_say->setText(tr("Say ") + w);
        m_mi_say_and_add->setText(tr("Say ") + w + tr(" and add to learning list"));
        static const char* const kLanguages[]
            = { "Chinese", "English", "Japanese", "Korean", "Spanish", "French", "German", "Polish" };
        for (std::size_t i = 0; i < m_mi_define.size(); ++i)
            m_mi_define[i]->setText(tr("Define ") + w.trimmed() + tr(" in ") + QLatin1String(kLanguages[i]));
    }
    m_pm_say_the_word->popup(globalPos);
}

void TMainForm::FinishSingleClick()
{
    if (m_double_click_seen)
        return;
    if (m_left_button_down) {
        // Still held: the click ends when the button comes up.
        m_click_timer->start(20);
        return;
    }
    // A single click toggles the movie player and offers its menu, unless it
    // followed a link or only closed a menu (the word menu's closing click
    // among them). With the menu on the right button, the left one leaves
    // the player alone.
    if (!m_movie_player->FileName().isEmpty() && !m_link_clicked) {
        if (m_popup_menu_open || m_skip_next_click) {
            m_popup_menu_open = false;
            m_skip_next_click = false;
        } else if (!m_act_switch_click->isChecked()) {
            if (m_cb_auto_pause->isChecked()) {
                if (!m_sp_pause->isHidden())
                    m_sp_pauseClick();
                else
                    m_sp_playClick();
            }
            m_pm_browser_right_click->popup(m_click_pos);
        }
    }
    m_link_clicked = false;
}

bool TMainForm::InClickTarget(const QWidget* widget) const
{
    // The current browser's page, and the movie player, whose clicks pause
    // and resume it wherever it shows.
    for (const QWidget* target :
        { static_cast<const QWidget*>(m_current_browser), static_cast<const QWidget*>(m_movie_player) })
        if (target && widget && (widget == target || target->isAncestorOf(widget)))
            return true;
    return false;
}

// ---------------------------------------------------------------- page translation

void TMainForm::m_cb_languagesChange()
{
    m_navigation_flag = "true";
    m_browse_flag = "false";
    m_navigation_flag_3 = "false";
    const QString language = m_cb_languages->currentText();
    const QString address = m_IEAddress->currentText();
    if (language == QLatin1String("English")) {
        // Back to the page the translation was made of. The page address is
        // carried whole (encoded), so its own query stays with it.
        const QUrlQuery query(QUrl(address).query());
        if (query.hasQueryItem(QStringLiteral("url")))
            m_IEAddress->setEditText(query.queryItemValue(QStringLiteral("url"), QUrl::FullyDecoded));
    } else {
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("language"), language);
        query.addQueryItem(QStringLiteral("url"), QString::fromLatin1(QUrl::toPercentEncoding(address)));
        m_IEAddress->setEditText(QString::fromStdString(sonorith::SiteRoot()) + QStringLiteral("/Links/web_translate.php?")
            + query.toString(QUrl::FullyEncoded));
    }
    m_sb_goClick();
    m_memo_reading->setFocus();
}

void TMainForm::m_IEAddressUrlSelected(const QString& url)
{
    m_navigation_flag = "true";
    m_browse_flag = "false";
    m_navigation_flag_3 = "false";
    m_browser_study_online->Navigate(url);
}
