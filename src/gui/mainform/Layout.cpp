// The main window's arrangement: which lists stand on which page, the panel
// grids that follow the page height, the Window menu over the browser pages
// and the three page modes.
#include "gui/mainform/MainForm.h"

#include "core/app/PageSetup.h"
#include "core/app/QuickMenuFace.h"
#include "core/platform/Paths.h"
#include "core/wordlist/SoundSources.h"

#include "gui/Messages.h"
#include "gui/WidgetHelpers.h"
#include "gui/widgets/ColorSelector.h"
#include "gui/widgets/MacroRecorder.h"
#include "gui/widgets/QuickMenuButton.h"
#include "gui/widgets/TouchKeyboard.h"
#include "gui/widgets/WaveView.h"
#include "gui/widgets/WordsListBox.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QSplitterHandle>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <utility>

int StandardPageHeight = 218;

using sonorith::Named;

namespace {

// The sound charts' rows share the page's height left by their headings.
constexpr int kVowelHeadings = 2 * 22 + 6;
constexpr int kVowelRows = 6;
constexpr int kConsonantHeadings = 21 + 6;
constexpr int kConsonantRows = 7;
// The lowest row that holds the panels' smallest face (10 points) whole.
constexpr int kReadableRow = 19;

// Font size of a panel row h pixels high.
int PanelFontSize(int h)
{
    if (h < 20)
        return 10;
    if (h < 24)
        return 11;
    if (h < 28)
        return 12;
    if (h < 32)
        return 13;
    if (h < 36)
        return 14;
    if (h < 40)
        return 15;
    return 16;
}

void SizePanel(QWidget* panel, int h)
{
    if (!panel)
        return;
    // A page too small for a row still gets a (degenerate) panel, never a negative size.
    panel->resize(panel->width(), std::max(0, h - 1));
    QFont font = panel->font();
    font.setPointSize(PanelFontSize(h));
    panel->setFont(font);
}

void PlaceRow(const std::vector<QWidget*>& row, int top)
{
    for (QWidget* panel : row) {
        if (panel)
            panel->move(panel->x(), top);
    }
}

// The height a chart page is laid out for: its own while the pager shows
// it; a page it does not show keeps the size it was last shown at (or none
// yet) and will come at the size of the page shown now.
int ChartHeight(const QTabWidget* pager, const QWidget* page)
{
    const QWidget* shown = pager ? pager->currentWidget() : nullptr;
    return !shown || shown == page ? page->height() : shown->height();
}

// A word list with what stands above it: its caption row, into which a
// quick-menu button or a sound label may go.
QWidget* ListBox(TWordsListBox* list) { return list->parentWidget(); }

QHBoxLayout* Header(TWordsListBox* list)
{
    return qobject_cast<QHBoxLayout*>(ListBox(list)->layout()->itemAt(0)->layout());
}

// A quick-menu button goes on a row of its own under the list's caption row:
// it gets the column's width for the pattern it draws, and the caption row
// keeps its room on a narrow page.
void PutQuickMenu(TWordsListBox* list, QToolButton* button)
{
    qobject_cast<QBoxLayout*>(ListBox(list)->layout())->insertWidget(1, button);
}

QuickMenuButton* MakeQuickMenuButton(QWidget* parent, const char* name)
{
    auto* button = new QuickMenuButton(parent, QString::fromLatin1(name));
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

// Runs a function whenever the watched widget changes size.
class ResizeFollower : public QObject {
public:
    ResizeFollower(QWidget* watched, std::function<void()> follow)
        : QObject(watched)
        , m_follow(std::move(follow))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Resize)
            m_follow();
        return QObject::eventFilter(watched, e);
    }

private:
    std::function<void()> m_follow;
};

// Ctrl+Tab and Ctrl+Shift+Tab go to the next and the previous page of the
// pager that holds the focus (the main pager when no pager does), over the
// pages whose tabs are shown: a hidden page is not one the learner can
// see, nor one a mouse could reach.
class PagerKeys : public QObject {
public:
    PagerKeys(QWidget* window, QTabWidget* mainPager)
        : QObject(window)
        , m_window(window)
        , m_main_pager(mainPager)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        QWidget* focus = QApplication::focusWidget();
        // Each key once, at the widget it was typed into, and only in this
        // window: a dialog keeps its own keys.
        if (!focus || watched != focus || focus->window() != m_window || QApplication::activePopupWidget())
            return false;
        if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier)
            return EnterPage(focus);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (!tab || !(key->modifiers() & Qt::ControlModifier) || key->modifiers() & Qt::AltModifier)
            return false;
        QTabWidget* pager = nullptr;
        for (QWidget* w = focus; w && !pager; w = w->parentWidget())
            pager = qobject_cast<QTabWidget*>(w);
        if (!pager)
            pager = m_main_pager;
        const bool back = key->key() == Qt::Key_Backtab || key->modifiers() & Qt::ShiftModifier;
        const int count = pager->count();
        int page = pager->currentIndex();
        for (int pass = 0; pass < count; ++pass) {
            page = (page + (back ? count - 1 : 1)) % count;
            if (pager->isTabVisible(page) && pager->isTabEnabled(page))
                break;
        }
        const bool focusOnPage = pager->currentWidget() && pager->currentWidget()->isAncestorOf(focus);
        pager->setCurrentIndex(page);
        // The focus that stood on the page left behind goes to the tabs, where
        // the learner sees which page is showing and the next key goes on.
        if (focusOnPage || !focus->isVisible())
            pager->tabBar()->setFocus(Qt::TabFocusReason);
        return true;
    }

private:
    // Tab on a pager's tabs goes into the page they show, to its first
    // control that Tab reaches, rather than on to whatever the window made
    // after the pager.
    static bool EnterPage(QWidget* focus)
    {
        auto* tabs = qobject_cast<QTabBar*>(focus);
        auto* pager = tabs ? qobject_cast<QTabWidget*>(tabs->parentWidget()) : nullptr;
        QWidget* page = pager ? pager->currentWidget() : nullptr;
        if (!page)
            return false;
        for (QWidget* w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain()) {
            if (page->isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)
                && !w->focusProxy()) {
                w->setFocus(Qt::TabFocusReason);
                return true;
            }
        }
        return false;
    }

    QWidget* m_window;
    QTabWidget* m_main_pager;
};

} // namespace

void TMainForm::ArrangePages()
{
    InstallAppFilter(new PagerKeys(this, MainPageControl));

    // The pages get their final size only after the window is shown and
    // whenever the window changes size: the panel grids follow them then too.
    // Each grid follows its own page: the pager sizes only the page it
    // shows, so a page shown after the page area changed height (a browser
    // page opened meanwhile, another scale) is sized only as it comes, and
    // another page's height says nothing about it.
    new ResizeFollower(m_tb_vowels, [this] { LayoutVowelPanels(); });
    new ResizeFollower(m_tb_consonants, [this] { LayoutConsonantPanels(); });
    new ResizeFollower(m_tb_alphabets, [this] { LayoutLetterPanels(); });

    // ---- the main pager, in the order the learner meets the pages ----
    MainPageControl->addTab(m_ap_step_by_step, tr("Step by Step Instructions"));
    MainPageControl->addTab(m_tb_alphabets, tr("Alphabet"));
    MainPageControl->addTab(m_tb_vowels, tr("Vowels"));
    MainPageControl->addTab(m_tb_consonants, tr("Consonants"));
    MainPageControl->addTab(m_tb_simple_rules, tr("Rules"));
    MainPageControl->addTab(m_tb_find, tr("Find"));
    MainPageControl->addTab(m_tb_settings, tr("Settings"));
    MainPageControl->addTab(m_ts_transcript, tr("Transcript"));

    auto column = [](QBoxLayout* layout, TWordsListBox* list, int stretch = 1) {
        // Captions give way before the lists do: the pages must fit a small screen.
        for (QLabel* caption : ListBox(list)->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
            if (!caption->objectName().isEmpty()) {
                // A sound label beside the caption keeps the room of one symbol: a
                // label of ignored size would be laid out over the caption.
                caption->setMinimumWidth(40);
                caption->setSizePolicy(QSizePolicy::Preferred, caption->sizePolicy().verticalPolicy());
                continue;
            }
            caption->setSizePolicy(QSizePolicy::Ignored, caption->sizePolicy().verticalPolicy());
            caption->setMinimumWidth(36);
        }
        list->setMinimumWidth(90);
        // Close-set caption rows leave the captions their words on a narrow page.
        Header(list)->setSpacing(2);
        layout->addWidget(ListBox(list), stretch);
    };

    // ---- alphabet: the letter panels and the list of the chosen letter ----
    auto* alphabet = qobject_cast<QHBoxLayout*>(m_tb_alphabets->layout());
    column(alphabet, m_lb_alphabet);

    // ---- vowels: the chart, the two lists of the chosen sounds, the similar words ----
    auto* vowels = qobject_cast<QHBoxLayout*>(m_tb_vowels->layout());
    m_atb_vowel_1 = MakeQuickMenuButton(ListBox(m_lb_vwords_1), "m_atb_vowel_1");
    m_atb_vowel_2 = MakeQuickMenuButton(ListBox(m_lb_vwords_2), "m_atb_vowel_2");
    Header(m_lb_vwords_1)->insertWidget(0, m_pl_vowel_1);
    PutQuickMenu(m_lb_vwords_1, m_atb_vowel_1);
    Header(m_lb_vwords_2)->insertWidget(0, m_pl_vowel_2);
    PutQuickMenu(m_lb_vwords_2, m_atb_vowel_2);
    Header(m_lb_similar_vwords)->insertWidget(0, m_pl_vowel);
    column(vowels, m_lb_vwords_1);
    column(vowels, m_lb_vwords_2);
    column(vowels, m_lb_similar_vwords);

    // ---- consonants, the same way ----
    auto* consonants = qobject_cast<QHBoxLayout*>(m_tb_consonants->layout());
    m_atb_consonant_1 = MakeQuickMenuButton(ListBox(m_lb_cwords_1), "m_atb_consonant_1");
    m_atb_consonant_2 = MakeQuickMenuButton(ListBox(m_lb_cwords_2), "m_atb_consonant_2");
    Header(m_lb_cwords_1)->insertWidget(0, m_pl_consonant_1);
    PutQuickMenu(m_lb_cwords_1, m_atb_consonant_1);
    Header(m_lb_cwords_2)->insertWidget(0, m_pl_consonant_2);
    PutQuickMenu(m_lb_cwords_2, m_atb_consonant_2);
    Header(m_lb_similar_cwords)->insertWidget(0, m_pl_consonant);
    column(consonants, m_lb_cwords_1);
    column(consonants, m_lb_cwords_2);
    column(consonants, m_lb_similar_cwords);

    // The listening test starts beside the words it tests: a button under
    // each similar-words list's caption plays one of them, picked at random.
    auto pickButton = [this](TWordsListBox* list, const char* name, void (TMainForm::*click)()) {
        const QString caption = tr("Pick a word randomly");
        QToolButton* button = sonorith::NamedToolButton(ListBox(list), name, caption,
            tr("Pick a word randomly: hear one of the similar words, then click the word you heard"));
        // On a narrow page the caption gives way (shortened, whole in its
        // hint) before the page would need more room than the screen has.
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        button->setMinimumWidth(40);
        sonorith::OnEvent(button, QEvent::Resize, [button, caption] {
            const int room = button->width() - 2 * button->style()->pixelMetric(QStyle::PM_ButtonMargin) - 4;
            const QString shown = button->fontMetrics().elidedText(caption, Qt::ElideRight, std::max(0, room));
            if (button->text() != shown)
                button->setText(shown);
        });
        // A row of its own, under the caption row: a stop button may join it.
        auto* row = new QHBoxLayout;
        row->setSpacing(2);
        row->addWidget(button, 1);
        qobject_cast<QBoxLayout*>(ListBox(list)->layout())->insertLayout(1, row);
        connect(button, &QToolButton::clicked, this, click);
        return button;
    };
    m_btn_pick_vowel_word
        = pickButton(m_lb_similar_vwords, "m_btn_pick_vowel_word", &TMainForm::m_btn_pick_vowel_wordClick);
    m_btn_pick_consonant_word = pickButton(
        m_lb_similar_cwords, "m_btn_pick_consonant_word", &TMainForm::m_btn_pick_consonant_wordClick);

    // ---- rules: each rule's list under its choice and quick menu ----
    for (auto [box, list] : { std::pair { m_cb_silent_letter, m_lb_silent_letter },
             std::pair { m_cb_double_letter, m_lb_double_letter }, std::pair { m_cb_two_vowel, m_lb_two_vowel },
             std::pair { m_cb_end_D_or_S, m_lb_end_D_or_S } })
        column(qobject_cast<QBoxLayout*>(box->parentWidget()->layout()), list);

    // ---- Find: the words of the sound folders beside the learning-list words ----
    {
        auto* layout = new QVBoxLayout(m_tb_find);
        auto* lists = new QHBoxLayout;
        column(lists, m_lwb_all_words);
        column(lists, m_lwb_selected_words);
        layout->addLayout(lists, 1);
        m_cb_selected_words_only->setParent(m_tb_find);
        m_cb_selected_words_only->setText(tr("Learn Words Above Only."));
        layout->addWidget(m_cb_selected_words_only);
    }

    // ---- step by step: the steps, then the short and long words of the chosen sound ----
    {
        auto* layout = new QHBoxLayout(m_ap_step_by_step);
        auto* steps = new QVBoxLayout;
        auto step = [&](const char* name, const QString& caption) {
            auto* button = Named(new QToolButton(m_ap_step_by_step), name);
            button->setText(caption);
            button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            steps->addWidget(button);
            return button;
        };
        m_agb_step_1 = step("m_agb_step_1", tr("Step 1: Select a sound"));
        m_agb_step_2 = step("m_agb_step_2", tr("Step 2: Learn the sound"));
        m_agb_step_3 = step("m_agb_step_3", tr("Step 3: Learn phonics rules && patterns"));
        m_agb_step_7 = step("m_agb_step_7", tr("Step 7: Practice sentences"));
        m_atb_similar_words = step("m_atb_similar_words", tr("Similar Words Listening Test"));
        m_atb_similar_words->setEnabled(false);
        // Enabled, with the other word tools, once a word has been played.
        m_atb_add_word = step("m_atb_add_word", tr("Add the Word"));
        m_atb_add_word->setToolTip(tr("Add the word to your list"));
        m_atb_add_word->setEnabled(false);
        steps->addStretch(1);
        layout->addLayout(steps);
        m_atb_short_words_menu = MakeQuickMenuButton(ListBox(m_wlb_short_words), "m_atb_short_words_menu");
        PutQuickMenu(m_wlb_short_words, m_atb_short_words_menu);
        column(layout, m_wlb_short_words, 2);
        column(layout, m_wlb_long_words, 2);
        connect(m_agb_step_2, &QToolButton::clicked, this, &TMainForm::m_agb_step_2Click);
        connect(m_agb_step_3, &QToolButton::clicked, this, &TMainForm::m_agb_step_3Click);
        connect(m_atb_similar_words, &QToolButton::clicked, this, &TMainForm::m_atb_similar_wordsClick);
        connect(m_atb_add_word, &QToolButton::clicked, this, &TMainForm::m_sb_add_the_wordClick);
        connect(m_agb_step_7, &QToolButton::clicked, this, &TMainForm::m_agb_step_7Click);
    }

    // ---- the learning list on the right-hand pager ----
    {
        auto* layout = new QVBoxLayout(m_ts_word_list);
        layout->setContentsMargins(4, 4, 4, 4);
        column(layout, m_lwb_review_words);
        auto* uncolor = Named(new QPushButton(tr("UnColor Words")), "AdvGlowButton5");
        AdvGlowButton5 = uncolor;
        m_btn_default_settings->parentWidget()->layout()->addWidget(uncolor);
        connect(uncolor, &QPushButton::clicked, this, &TMainForm::AdvGlowButton5Click);
    }

    // ---- settings: the groups side by side where they fit, else one under another ----
    if (auto* scroll = m_tb_settings->findChild<QScrollArea*>()) {
        new ResizeFollower(scroll->viewport(), [scroll] {
            QWidget* inner = scroll->widget();
            auto* groups = inner ? qobject_cast<QBoxLayout*>(inner->layout()) : nullptr;
            if (!groups)
                return;
            int sideBySide = groups->contentsMargins().left() + groups->contentsMargins().right();
            for (int i = 0; i < groups->count(); ++i) {
                if (QWidget* w = groups->itemAt(i)->widget())
                    sideBySide += w->minimumSizeHint().width() + (i ? groups->spacing() : 0);
            }
            const auto direction = sideBySide <= scroll->viewport()->width() ? QBoxLayout::LeftToRight
                                                                             : QBoxLayout::TopToBottom;
            if (groups->direction() != direction)
                groups->setDirection(direction);
        });
    }

    // ---- the browser pager: its pages wait for their browsers and players ----
    auto browserPage = [&](const char* name, const QString& caption) {
        auto* page = Named(new QWidget(m_pg_web_browsers), name);
        m_pg_web_browsers->addTab(page, caption);
        return page;
    };
    m_ts_online_tutorial = browserPage("m_ts_online_tutorial", tr("Sound && Patterns"));
    m_ts_online_resources = browserPage("m_ts_online_resources", tr("Online Sentences && Dictionary"));
    m_tb_study_English_online = browserPage("m_tb_study_English_online", tr("Web Browser"));
    m_ts_studying_video = browserPage("m_ts_studying_video", tr("Advanced Video Player"));
    {
        auto* layout = new QVBoxLayout(m_ts_studying_video);
        m_pl_movie_player = Named(new QWidget(m_ts_studying_video), "m_pl_movie_player");
        layout->addWidget(m_pl_movie_player);
    }
    AdvOfficePage_Calendar = browserPage("AdvOfficePage_Calendar", tr("Calendar"));
    AOP_Keyboards = browserPage("AOP_Keyboards", tr("Key Board"));
    {
        auto* layout = new QVBoxLayout(AOP_Keyboards);
        AdvTouchKeyboard1 = new TouchKeyboard(AOP_Keyboards, QStringLiteral("AdvTouchKeyboard1"));
        AdvTouchKeyboard1->SetKeyHandler([this] { AdvTouchKeyboard1DrawKey(); });
        layout->addWidget(AdvTouchKeyboard1);
    }
    m_aop_recording_diagram = browserPage("m_aop_recording_diagram", tr("User Recording Diagram"));
    {
        auto* layout = new QVBoxLayout(m_aop_recording_diagram);
        m_pl_wave_form = Named(new QWidget(m_aop_recording_diagram), "m_pl_wave_form");
        auto* inner = new QVBoxLayout(m_pl_wave_form);
        inner->setContentsMargins(0, 0, 0, 0);
        ActiveSoundEditor1 = new WaveView(m_pl_wave_form, QStringLiteral("ActiveSoundEditor1"));
        inner->addWidget(ActiveSoundEditor1);
        layout->addWidget(m_pl_wave_form, 1);
    }
    AOP_Pronunciation_Editor = browserPage("AOP_Pronunciation_Editor", tr("Speech Recognition Result"));
    m_aop_word_patterns = browserPage("m_aop_word_patterns", tr("Word Patterns"));
    m_pg_web_browsers->setTabsClosable(true);
    connect(m_pg_web_browsers, &QTabWidget::tabCloseRequested, this, [this](int index) {
        QWidget* page = m_pg_web_browsers->widget(index);
        m_pg_web_browsers->setTabVisible(index, false);
        m_pg_web_browsersClosedPage(page);
    });

    // The web-site guide bar at the pager's corner: the pages' back and
    // forward and the browser-size buttons come to it as they are made.
    auto* guideDock = Named(new QWidget(m_pg_web_browsers), "m_pl_web_site_guider");
    auto* guideRow = new QHBoxLayout(guideDock);
    guideRow->setContentsMargins(0, 0, 0, 0);
    m_tb_web_site_guider = Named(new QToolBar(tr("Web site guide"), guideDock), "m_tb_web_site_guider");
    m_tb_web_site_guider->setMovable(false);
    m_tb_web_site_guider->setIconSize(QSize(12, 12));
    guideRow->addWidget(m_tb_web_site_guider);
    m_pg_web_browsers->setCornerWidget(guideDock, Qt::TopRightCorner);
    m_tb_nav_up = Named(new QToolButton(m_tb_web_site_guider), "m_tb_nav_up");
    m_tb_nav_up->setAutoRaise(true);
    m_tb_nav_up->setArrowType(Qt::UpArrow);
    m_tb_nav_up->setProperty("imageIndex", 0);
    m_tb_nav_up->setToolTip(tr("Maximize"));
    m_tb_web_site_guider->addWidget(m_tb_nav_up);
    connect(m_tb_nav_up, &QToolButton::clicked, this, [this] { WebButtonClick(m_tb_nav_up); });

    // Pages hidden until the learner opens them (the Window menu or the
    // handler that needs one); the learner's recording diagram shows from the start.
    for (QWidget* page : { m_tb_study_English_online, m_ts_studying_video, AdvOfficePage_Calendar, AOP_Keyboards,
             m_aop_word_patterns, AOP_Pronunciation_Editor })
        m_pg_web_browsers->setTabVisible(m_pg_web_browsers->indexOf(page), false);
    MainPageControl->setTabVisible(MainPageControl->indexOf(m_ap_step_by_step), false);

    // ---- splitters ----
    m_sp_top_down->setChildrenCollapsible(true);
    connect(MainPageControl, &QTabWidget::currentChanged, this, [this] { FitPageArea(); });
    // The learner may shrink the page area below its contents' wish, down to nothing.
    MainPageControl->setMinimumHeight(1);
    m_sp_top_down->setStretchFactor(0, 0);
    m_sp_top_down->setStretchFactor(1, 1);
    m_page_height_pending = true;
    new ResizeFollower(m_sp_top_down, [this] { ApplyStandardPageHeight(); });
    dfsSplitter_word_list->setStretchFactor(0, 3);
    dfsSplitter_word_list->setStretchFactor(1, 1);
    dfsSplitter_word_list->setSizes({ 900, 380 });
    // The learner may drag both bars; their moved handlers follow.
    for (QSplitter* splitter : { m_sp_top_down, dfsSplitter_word_list })
        splitter->setHandleWidth(6);
    connect(m_sp_top_down, &QSplitter::splitterMoved, this, &TMainForm::m_sp_top_downMoved);
    connect(dfsSplitter_word_list, &QSplitter::splitterMoved, this, &TMainForm::dfsSplitter_word_listMoved);

    // The quick-menu buttons show their list's count and pattern: they are
    // drawn again whenever their list changes.
    for (auto [button, list] : QuickMenuLists()) {
        auto* quick = qobject_cast<QuickMenuButton*>(button);
        if (!quick || !list || button == m_atb_short_words_menu)
            continue;
        quick->SetDrawHandler([this](QuickMenuButton* b, QPainter* canvas, const QRect& rect) {
            ReDrawButton(b, canvas, rect);
        });
        QAbstractItemModel* model = list->model();
        auto redraw = [quick] { quick->update(); };
        connect(model, &QAbstractItemModel::modelReset, quick, redraw);
        connect(model, &QAbstractItemModel::layoutChanged, quick, redraw);
        connect(model, &QAbstractItemModel::rowsInserted, quick, redraw);
        connect(model, &QAbstractItemModel::rowsRemoved, quick, redraw);
    }
}

std::vector<std::pair<QToolButton*, TWordsListBox*>> TMainForm::QuickMenuLists() const
{
    return { { m_atb_vowel_1, m_lb_vwords_1 }, { m_atb_vowel_2, m_lb_vwords_2 },
        { m_atb_consonant_1, m_lb_cwords_1 }, { m_atb_consonant_2, m_lb_cwords_2 },
        { m_agb_silent_rule, m_lb_silent_letter }, { m_agb_double_rule, m_lb_double_letter },
        { m_agb_two_vowel_rule, m_lb_two_vowel }, { m_agb_ending_rule, m_lb_end_D_or_S },
        { m_atb_short_words_menu, m_wlb_short_words } };
}

void TMainForm::ReDrawButton(QToolButton* button, QPainter* canvas, const QRect& rect)
{
    std::string format;
    std::string count;
    for (auto [b, list] : QuickMenuLists()) {
        if (b == button && list && b != m_atb_short_words_menu) {
            format = list->GetCurrentFormat();
            count = std::to_string(list->GetCount());
        }
    }
    const sonorith::QuickMenuFace face = sonorith::MakeQuickMenuFace(format, count);
    if (!canvas) {
        button->setEnabled(face.enabled);
        button->setText(QString::fromLatin1(face.caption.c_str()));
        return;
    }
    if (!face.enabled)
        return;

    QFont font = button->font();
    font.setPointSize(8);
    canvas->setFont(font);
    canvas->setPen(QColor(0, 128, 255));
    canvas->drawText(QPoint(rect.left() + 5, rect.top() + 8 + canvas->fontMetrics().ascent()),
        QString::fromLatin1(face.count.c_str()));
    font.setBold(true);
    canvas->setFont(font);
    const QFontMetrics metrics = canvas->fontMetrics();
    auto roleColor = [this](sonorith::ButtonLetterRole role) {
        using R = sonorith::ButtonLetterRole;
        sonorith::ColorSelector* selector = role == R::Pattern ? m_cs_btn_pattern_letters_2
            : role == R::Silent                                ? m_cs_btn_silent_letters_2
            : role == R::Except                                ? m_cs_btn_except_letters_2
            : role == R::Hint                                  ? m_cs_btn_hint_letters_2
                                                               : m_cs_btn_letters;
        return selector ? selector->SelectedColor() : QColor(Qt::black);
    };
    int x = (rect.left() + rect.width()
                - metrics.horizontalAdvance(QString::fromLatin1(face.Letters().c_str())))
        / 2;
    const int y = rect.top() + 5 + metrics.ascent();
    for (const sonorith::ButtonLetterRun& run : face.runs) {
        const QString text = QString::fromLatin1(run.text.c_str());
        canvas->setPen(roleColor(run.role));
        canvas->drawText(QPoint(x, y), text);
        x += metrics.horizontalAdvance(text);
    }
}

void TMainForm::BuildWindowMenus()
{
    auto action = [&](const char* name, const QString& caption) {
        auto* a = Named(new QAction(caption, this), name);
        return a;
    };
    QMenu* mode = menuBar()->addMenu(tr("&Mode"));
    m_act_step_by_step_mode
        = action("m_act_step_by_step_mode", tr("Step by Step Instructions Mode Only -- Beginners"));
    m_act_practice_mode = action("m_act_practice_mode", tr("Practice Mode Only -- Advanced "));
    m_act_both_mode = action("m_act_both_mode", tr("Both Mode -- Beginners and Advanced"));
    for (QAction* a : { m_act_step_by_step_mode, m_act_practice_mode, m_act_both_mode })
        mode->addAction(a);
    connect(m_act_step_by_step_mode, &QAction::triggered, this, &TMainForm::m_act_step_by_step_modeExecute);
    connect(m_act_practice_mode, &QAction::triggered, this, &TMainForm::m_act_practice_modeExecute);
    connect(m_act_both_mode, &QAction::triggered, this, &TMainForm::m_act_both_modeExecute);

    QMenu* window = menuBar()->addMenu(tr("&Window"));
    m_act_window_sound = action("m_act_window_sound", tr("Sound && Patterns Information"));
    m_act_window_word = action("m_act_window_word", tr("Online Resources && Dictionary"));
    m_act_window_web_browser = action("m_act_window_web_browser", tr("Web Browser"));
    m_act_window_video_player = action("m_act_window_video_player", tr("Video Player"));
    m_act_window_calendar = action("m_act_window_calendar", tr("Word Calendar"));
    m_act_window_keyboard = action("m_act_window_keyboard", tr("Keyboard"));
    m_act_window_user_diagram = action("m_act_window_user_diagram", tr("User Diagram"));
    m_act_sr_results = action("m_act_sr_results", tr("Speech Recognition Results"));
    for (auto [a, page] : WindowActionPages()) {
        window->addAction(a);
        if (a == m_act_sr_results)
            continue; // what it does is not settled; closing its page unchecks it
        connect(a, &QAction::triggered, this, [this, a = a] { WindowActionExecute(a); });
    }
    // Each mark starts as its tab stands: a marked entry's page is showing, so
    // the first choice of an entry always does what its mark promises.
    for (auto [a, page] : WindowActionPages())
        SetActionImage(
            a, m_pg_web_browsers->isTabVisible(m_pg_web_browsers->indexOf(page)) ? m_mark_image_index : -1);
}

void TMainForm::BuildStopButtons()
{
    const auto stopButton = [this](QWidget* parent, const char* name) {
        QToolButton* b = sonorith::NamedToolButton(parent, name, tr("Stop"), tr("Stop playing the sounds"));
        b->setIcon(style()->standardIcon(QStyle::SP_MediaStop));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        connect(b, &QToolButton::clicked, this, &TMainForm::m_sb_stop_playing_soundsClick);
        return b;
    };
    if (m_ts_quick_settings && m_ts_quick_settings->layout()) {
        m_sb_stop_playing_sounds = stopButton(m_ts_quick_settings, "m_sb_stop_playing_sounds");
        m_ts_quick_settings->layout()->addWidget(m_sb_stop_playing_sounds);
    }
    // Under the list's caption, beside the listening test's button: the
    // narrow page keeps its width and the list its height.
    AdvToolButton3 = stopButton(ListBox(m_lb_similar_cwords), "AdvToolButton3");
    AdvToolButton3->setToolButtonStyle(Qt::ToolButtonIconOnly);
    auto* similar = qobject_cast<QBoxLayout*>(ListBox(m_lb_similar_cwords)->layout());
    if (auto* row = qobject_cast<QBoxLayout*>(similar->itemAt(1)->layout()))
        row->insertWidget(0, AdvToolButton3);
    else
        similar->insertWidget(1, AdvToolButton3, 0, Qt::AlignLeft);
    AdvToolButton9 = stopButton(m_atb_quick_settings, "AdvToolButton9");
    m_atb_quick_settings->addWidget(AdvToolButton9);
}

void TMainForm::ApplyScreenPageSetUp()
{
    if (m_screen_height <= 0)
        return;
    for (QSplitter* splitter : { m_sp_top_down, dfsSplitter_word_list })
        splitter->setHandleWidth(sonorith::SplitterBarThickness(m_screen_height, splitter->handleWidth()));
    // A short screen's share would squeeze the charts' rows below their
    // symbols: the pages then take what the charts need (the window scrolls
    // if even that does not fit).
    const int charts = std::max(kVowelHeadings + kVowelRows * kReadableRow,
        kConsonantHeadings + kConsonantRows * kReadableRow);
    const int pager = MainPageControl->tabBar()->sizeHint().height()
        + 2 * MainPageControl->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, MainPageControl);
    StandardPageHeight = std::max(sonorith::StandardPageHeightForScreen(m_screen_height), charts + pager);
    m_page_height_pending = true;
    ApplyStandardPageHeight();
}

void TMainForm::ApplyStandardPageHeight()
{
    // A splitter divides only the room it has: before the window is laid out
    // the page height would be scaled down to nothing, so it waits until the
    // splitter is tall enough to hold it.
    const int room = m_sp_top_down->height() - m_sp_top_down->handleWidth();
    if (!m_page_height_pending || room <= StandardPageHeight)
        return;
    m_page_height_pending = false;
    m_sp_top_down->setSizes({ StandardPageHeight, room - StandardPageHeight });
    FitPageArea();
}

void TMainForm::FitPageArea()
{
    // The standard page height suits the sound charts, whose lists shrink
    // well; the Find page's rows of lists, buttons and boxes would be drawn
    // over each other on a short screen (the Settings page scrolls instead).
    QWidget* page = MainPageControl->currentWidget();
    const QList<int> sizes = m_sp_top_down->sizes();
    if (page != m_tb_find || !page->layout() || sizes.size() < 2 || sizes[0] <= 1 || m_page_height_pending)
        return; // the browsers fill the window, or the window is not laid out yet
    // The splitter's top part holds the pager (and its tabs) around the page.
    const int need = page->layout()->minimumSize().height() + sizes[0] - page->height();
    const int total = sizes[0] + sizes[1];
    const int top = std::min(need, total - 150);
    if (top > sizes[0])
        m_sp_top_down->setSizes({ top, total - top });
}

std::vector<std::pair<QAction*, QWidget*>> TMainForm::WindowActionPages() const
{
    return { { m_act_window_sound, m_ts_online_tutorial }, { m_act_window_word, m_ts_online_resources },
        { m_act_window_web_browser, m_tb_study_English_online }, { m_act_window_video_player, m_ts_studying_video },
        { m_act_window_calendar, AdvOfficePage_Calendar }, { m_act_window_keyboard, AOP_Keyboards },
        { m_act_window_user_diagram, m_aop_recording_diagram }, { m_act_sr_results, AOP_Pronunciation_Editor } };
}

void TMainForm::WindowActionExecute(QAction* action)
{
    for (auto [a, page] : WindowActionPages()) {
        if (a != action)
            continue;
        const int index = m_pg_web_browsers->indexOf(page);
        if (ActionImage(a) != m_mark_image_index) {
            SetActionImage(a, m_mark_image_index);
            m_pg_web_browsers->setTabVisible(index, true);
            // A page opened from the menu joins the pages on screen: the
            // main pages above stay (the learner may still maximize it).
            const bool wasFromMenu = std::exchange(m_page_from_window_menu, true);
            m_pg_web_browsers->setCurrentIndex(index);
            m_page_from_window_menu = wasFromMenu;
        } else {
            SetActionImage(a, -1);
            m_pg_web_browsers->setTabVisible(index, false);
        }
    }
}

void TMainForm::m_pg_web_browsersClosedPage(QWidget* page)
{
    sonorith::ShowInformationBox(this,
        QStringLiteral("To reopen this page, please go to Menu/Window and select to reopen this window."),
        QStringLiteral("information"));
    for (auto [a, p] : WindowActionPages()) {
        if (p == page)
            SetActionImage(a, -1);
    }
}

void TMainForm::ApplyPageMode(bool stepByStep, bool practice, QWidget* active)
{
    MainPageControl->setTabVisible(MainPageControl->indexOf(m_ap_step_by_step), stepByStep);
    for (QWidget* page : { m_tb_alphabets, m_tb_vowels, m_tb_consonants, m_tb_simple_rules, m_tb_find })
        MainPageControl->setTabVisible(MainPageControl->indexOf(page), practice);
    MainPageControl->setCurrentWidget(active);
}

void TMainForm::m_act_step_by_step_modeExecute() { ApplyPageMode(true, false, m_ap_step_by_step); }
void TMainForm::m_act_practice_modeExecute() { ApplyPageMode(false, true, m_tb_vowels); }
void TMainForm::m_act_both_modeExecute() { ApplyPageMode(true, true, m_tb_vowels); }

void TMainForm::m_agb_step_2Click()
{
    ShowStepAlert(m_aaw_learn_sound,
        QStringLiteral("Please use the mouth video clip in the Sound & Patterns page to help you learn how to "
                       "pronounce the sound correctly."));
    m_pg_web_browsers->setCurrentWidget(m_ts_online_tutorial);
}

void TMainForm::ShowWordPatternsPage(const char* page, const QString& caption)
{
    NavigateBrowser(sonorith::SiteRoot() + "/Links/snr/" + page + "?word="
            + QUrl::toPercentEncoding(QString::fromStdString(m_current_sound_key)).toStdString(),
        false, m_cwb_word_patterns);
    const int index = m_pg_web_browsers->indexOf(m_aop_word_patterns);
    m_pg_web_browsers->setTabVisible(index, true);
    m_pg_web_browsers->setTabText(index, caption);
    m_pg_web_browsers->setCurrentIndex(index);
}

void TMainForm::m_agb_step_3Click()
{
    ShowWordPatternsPage("patterns.php", tr("Word Patterns"));
    ShowStepAlert(m_aaw_learn_phonics,
        QStringLiteral("Sonorith groups words by phonics rules and patterns to help you recall and practice "
                       "English pronunciation. To group words by phonics rules and patterns, please click the "
                       "pattern links in the Word Patterns page."));
}

void TMainForm::m_atb_similar_wordsClick()
{
    ShowStepAlert(m_aaw_similar_words,
        QStringLiteral("Select a word in the Similar Word window and we will show all the similar words to the "
                       "selected word to test your listening."));
    ShowWordPatternsPage("similar_words.php", tr("Similar Words"));
}

void TMainForm::m_agb_step_7Click() { m_pg_web_browsers->setCurrentWidget(m_ts_online_resources); }

void TMainForm::AdvGlowButton5Click()
{
    QWidget* remembered = MainPageControl->currentWidget();
    MainPageControl->setCurrentWidget(m_tb_settings);
    // Plain, schwa, silent, pattern and hint letters turn black; exception letters keep their colour.
    for (int slot : { 0, 7, 2, 3, 1 })
        ApplyListBoxColor(slot, Qt::black);
    MainPageControl->setCurrentWidget(remembered);
}

void TMainForm::LayoutVowelPanels()
{
    const int H = ChartHeight(MainPageControl, m_tb_vowels);
    const int h = (H - kVowelHeadings) / kVowelRows;
    for (QWidget* panel : m_vowel_panels)
        SizePanel(panel, h);
    auto v = [this](int i) { return m_vowel_panels[std::size_t(i)]; };
    // Chart order: long a, short a, ar, long e, short e, er, long i, short i, ir,
    // long o, short o, or, long u, short u, ur, long oo, short oo, oor, ow, oy, schwa.
    int top = 27;
    for (const std::vector<QWidget*>& row : { std::vector { v(0), v(3), v(6), v(9) },
             std::vector { v(1), v(4), v(7), v(10) }, std::vector { v(2), v(5), v(8), v(11) } }) {
        PlaceRow(row, top);
        top += h;
    }
    PlaceRow({ m_pl_sound_u, m_pl_sound_oo, m_pl_sound_others }, top);
    top += 23;
    for (const std::vector<QWidget*>& row : { std::vector { v(12), v(15), v(18) }, std::vector { v(13), v(16), v(19) },
             std::vector { v(14), v(20) } }) {
        PlaceRow(row, top);
        top += h;
    }
    // The oor panel shares the last row, in the OO column: a top of its own
    // would leave it over the headings or apart from its row once the page
    // height changes.
    PlaceRow({ v(17) }, top - h);
}

void TMainForm::LayoutConsonantPanels()
{
    const int H = ChartHeight(MainPageControl, m_tb_consonants);
    const int h = (H - kConsonantHeadings) / kConsonantRows;
    for (QWidget* panel : m_consonant_panels)
        SizePanel(panel, h);
    auto c = [this](const char* name) { return findChild<QWidget*>(QStringLiteral("m_pl_%1_sound").arg(QLatin1String(name))); };
    const std::vector<std::vector<const char*>> rows = { { "b", "p", "h", "m" }, { "d", "t", "j", "n" },
        { "g", "k", "r", "ng" }, { "v", "f", "l" }, { "z", "s", "y" }, { "dh", "th", "w" }, { "zh", "sh", "ch" } };
    int top = 26;
    for (const auto& names : rows) {
        std::vector<QWidget*> row;
        for (const char* name : names)
            row.push_back(c(name));
        PlaceRow(row, top);
        top += h;
    }
}

void TMainForm::LayoutLetterPanels()
{
    const int H = ChartHeight(MainPageControl, m_tb_alphabets);
    const int h = (H - 6) / 6;
    for (QWidget* panel : m_letter_panels)
        SizePanel(panel, h);
    int top = 4;
    for (int first = 0; first < 26; first += 5) {
        std::vector<QWidget*> row;
        for (int i = first; i < std::min(first + 5, 26); ++i)
            row.push_back(m_letter_panels[std::size_t(i)]);
        PlaceRow(row, top);
        top += h;
    }
}

void TMainForm::m_sp_top_downMoved()
{
    LayoutVowelPanels();
    LayoutConsonantPanels();
    LayoutLetterPanels();
    const int pageHeight = m_sp_top_down->sizes().value(0);
    if (pageHeight <= 1) {
        m_tb_nav_up->setProperty("imageIndex", 1);
        m_tb_nav_up->setArrowType(Qt::DownArrow);
        m_tb_nav_up->setToolTip(tr("Minimize"));
        AAA_Panel_Right->show();
    } else if (pageHeight >= StandardPageHeight) {
        m_tb_nav_up->setToolTip(tr("Maximize"));
        m_tb_nav_up->setProperty("imageIndex", 0);
        m_tb_nav_up->setArrowType(Qt::UpArrow);
        AAA_Panel_Right->show();
    }
}

void TMainForm::dfsSplitter_word_listMoved()
{
    // The movie player follows its panel; the player itself comes with the media pages.
    if (QWidget* player = findChild<QWidget*>(QStringLiteral("m_movie_player")))
        player->resize(m_pl_movie_player->size());
}

namespace {
// The list whose current sound panel was right-clicked becomes the focused
// list and pops up its menu; any other panel does nothing.
void RightClickSoundPanel(QWidget* panel, std::pair<QWidget*, TWordsListBox*> first,
    std::pair<QWidget*, TWordsListBox*> second, TWordsListBox*& focused)
{
    if (!panel)
        return;
    TWordsListBox* list = panel == first.first ? first.second : panel == second.first ? second.second : nullptr;
    if (!list)
        return;
    focused = list;
    list->PopupMenu()->popup(QCursor::pos());
}
} // namespace

void TMainForm::RightClickVowels(QWidget* panel)
{
    RightClickSoundPanel(
        panel, { m_selected_vowel_1, m_lb_vwords_1 }, { m_selected_vowel_2, m_lb_vwords_2 }, m_focused_list_box);
}

void TMainForm::RightClickConsonants(QWidget* panel)
{
    RightClickSoundPanel(panel, { m_selected_consonant_1, m_lb_cwords_1 }, { m_selected_consonant_2, m_lb_cwords_2 },
        m_focused_list_box);
}

void TMainForm::m_aqatb_top_menu_barCustomizeClick()
{
    // The options stay for the rest of the run and the button that offered
    // them goes. The macro buttons stay hidden, as the form has them.
    if (!m_aqatb_customize || m_aqatb_customize->isHidden())
        return;
    // The word's note gives its room up to the options for good: the window
    // is never laid out with both.
    KeepWordRowRoom(false);
    for (QWidget* w : std::initializer_list<QWidget*> { m_tb_font_size_selector, m_lb_font_size,
             m_ed_word_min, m_lb_min_word_size, m_ed_word_max, m_lb_max_word_size, m_cs_btn_letters_2,
             m_cs_btn_pattern_letters_2, m_cs_btn_except_letters_2, m_cs_btn_silent_letters_2,
             m_cs_btn_hint_letters_2, m_cs_btn_schwa_letters_2 }) {
        if (w)
            w->setVisible(true);
    }
    m_aqatb_customize->hide();
}

QString TMainForm::WordNoteText(WordNote note)
{
    switch (note) {
    case WordNote::InList:
        return tr("is in the learning list");
    case WordNote::NotInList:
        return tr("is not in the learning list");
    case WordNote::NoSoundFile:
        break;
    }
    return tr("the sound file is not found");
}

void TMainForm::KeepWordRowRoom(bool withNote)
{
    // The quick-settings bar gives its word row only the row's least width
    // before it folds its last controls into its overflow menu. That least
    // width holds a usual long word, so the controls fold away first; and,
    // unless the hidden options are shown and take that room, the longest
    // note on the word too (the window never widens for them).
    if (!m_pl_current_word || !m_lbl_add_info)
        return;
    // Bold, with its padding of 8 pixels a side.
    QFont bold = m_pl_current_word->font();
    bold.setBold(true);
    m_pl_current_word->setMinimumWidth(QFontMetrics(bold).horizontalAdvance(QStringLiteral("pronunciation")) + 16);
    int note = 0;
    if (withNote)
        for (const WordNote kind : { WordNote::InList, WordNote::NotInList, WordNote::NoSoundFile })
            note = std::max(note, m_lbl_add_info->fontMetrics().horizontalAdvance(WordNoteText(kind)));
    m_lbl_add_info->setMinimumWidth(note);
    // The bar's least width follows at once, not at the next layout pass.
    if (QLayout* row = m_pl_current_word->parentWidget()->layout())
        row->activate();
    if (m_atb_quick_settings)
        m_atb_quick_settings->updateGeometry();
}

void TMainForm::AdvTouchKeyboard1DrawKey()
{
    // The keyboard's keys type into the word box.
    if (m_ed_word)
        m_ed_word->setFocus(Qt::OtherFocusReason);
}

std::string TMainForm::MacroFilePath() const
{
    return sonorith::JoinPath(m_program_folder, "sample.mac");
}

void TMainForm::m_btn_recordClick()
{
    MacroRecorder1->SetFileName(MacroFilePath());
    MacroRecorder1->Record();
}

void TMainForm::BitBtn2Click()
{
    std::string error;
    if (!MacroRecorder1->Stop(&error))
        sonorith::ShowErrorBox(
            this, QStringLiteral("The macro could not be saved. ") + QString::fromStdString(error));
}

void TMainForm::BitBtn3Click()
{
    MacroRecorder1->SetFileName(MacroFilePath());
    std::string error;
    if (!MacroRecorder1->IsPlaying() && !MacroRecorder1->IsRecording() && !MacroRecorder1->Play(&error))
        sonorith::ShowErrorBox(this, QString::fromStdString(error));
}
