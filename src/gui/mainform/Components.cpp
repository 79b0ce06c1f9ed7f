// Builds the main window's components, page by page, each named as the
// handlers and commands find it.
#include "gui/mainform/MainForm.h"

#include "core/platform/HttpDownloader.h"
#include "gui/WidgetHelpers.h"
#include "gui/widgets/ColorSelector.h"
#include "gui/widgets/MacroRecorder.h"
#include "gui/widgets/WaveView.h"
#include "gui/widgets/WordsListBox.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QStyle>
#include <QStyleOption>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <tuple>

using sonorith::Named;

void TMainForm::BuildComponents()
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Sonorith"));
    m_file_downloader = new sonorith::HttpDownloader(this);
    m_file_downloader->setObjectName(QStringLiteral("m_file_downloader"));

    // The main pager over the browser pager, and the word-list pager at the right.
    // On a screen smaller than they need they scroll, rather than the window
    // growing past the screen or squeezing the charts' symbols.
    m_sa_main_room = Named(new QScrollArea(this), "m_sa_main_room");
    m_sa_main_room->setFrameShape(QFrame::NoFrame);
    m_sa_main_room->setFocusPolicy(Qt::NoFocus);
    m_sa_main_room->setWidgetResizable(true);
    dfsSplitter_word_list = Named(new QSplitter(Qt::Horizontal, m_sa_main_room), "dfsSplitter_word_list");
    m_sa_main_room->setWidget(dfsSplitter_word_list);
    setCentralWidget(m_sa_main_room);
    m_sp_top_down = Named(new QSplitter(Qt::Vertical, dfsSplitter_word_list), "m_sp_top_down");
    MainPageControl = Named(new QTabWidget(m_sp_top_down), "MainPageControl");
    m_pg_web_browsers = Named(new QTabWidget(m_sp_top_down), "m_pg_web_browsers");
    AAA_Panel_Right = Named(new QWidget(dfsSplitter_word_list), "AAA_Panel_Right");
    auto* rightLayout = new QVBoxLayout(AAA_Panel_Right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    m_pc_word_list = Named(new QTabWidget(AAA_Panel_Right), "m_pc_word_list");
    rightLayout->addWidget(m_pc_word_list);

    // The word lists are made here and placed on their pages with the catalogue's panels.
    auto* parking = Named(new QWidget(this), "m_pl_word_lists");
    parking->hide();
    BuildWordListPage(parking);
    m_ts_word_list = Named(new QWidget(m_pc_word_list), "m_ts_word_list");
    m_pc_word_list->addTab(m_ts_word_list, tr("Word List"));
    auto* notebook = Named(new QWidget(m_pc_word_list), "m_ts_notebook");
    m_pc_word_list->addTab(notebook, tr("Notebook"));
    BuildNotebookPage(notebook);
    auto* report = Named(new QWidget(m_pc_word_list), "m_aop_speech_report");
    m_pc_word_list->addTab(report, tr("Progress Report"));
    BuildReportPage(report);
    m_ts_wavediagram = Named(new QWidget(m_pc_word_list), "m_ts_wavediagram");
    m_pc_word_list->addTab(m_ts_wavediagram, tr("Wave Diagram"));
    {
        auto* layout = new QVBoxLayout(m_ts_wavediagram);
        layout->setContentsMargins(4, 4, 4, 4);
        m_pl_model_wave_form = Named(new QWidget(m_ts_wavediagram), "m_pl_model_wave_form");
        auto* inner = new QVBoxLayout(m_pl_model_wave_form);
        inner->setContentsMargins(0, 0, 0, 0);
        m_model_active_sound = new WaveView(m_pl_model_wave_form, QStringLiteral("m_model_active_sound"));
        inner->addWidget(m_model_active_sound);
        layout->addWidget(m_pl_model_wave_form, 1);
    }
    m_ap_step_by_step = Named(new QWidget(MainPageControl), "m_ap_step_by_step");
    m_tb_find = Named(new QWidget(MainPageControl), "m_tb_find");
    m_tb_settings = Named(new QWidget(MainPageControl), "m_tb_settings");
    {
        // The settings are wider than the page area may be: they scroll.
        auto* layout = new QVBoxLayout(m_tb_settings);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* scroll = new QScrollArea(m_tb_settings);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        auto* inner = new QWidget(scroll);
        BuildSettingsPage(inner);
        scroll->setWidget(inner);
        layout->addWidget(scroll);
    }

    m_timer_init_waveform = Named(new QTimer(this), "m_timer_init_waveform");
    m_timer_init_waveform->setInterval(5000);
    connect(m_timer_init_waveform, &QTimer::timeout, this, &TMainForm::m_timer_init_waveformTimer);

    m_tray_icon = Named(new QSystemTrayIcon(this), "m_tray_icon");
    connect(m_tray_icon, &QSystemTrayIcon::activated, this, &TMainForm::OnTrayIconMessage);

    BuildMenus();
    BuildTopMenuBar();
    BuildCataloguePages();
    ArrangePages();
    BuildProgressPages();
    BuildWindowMenus();
    BuildPhoneticChoice();
    BindWordListMenus();
    BuildWaveformControls();
    BuildRecorderControls();
    BuildWordPartControls();
    BuildMediaControls();
    ConnectMediaCommands();
    BuildBookmarkPage();
    SetUpAutoPlay();
    SetUpBrowsers();
    SetUpLearnerWords();
    SetUpClassroom();
    BuildMp3Export();
    BuildNotebook();
    BuildPlaylistExport();
    BuildExerciseLoading();
    BuildTranslationMenu();
    BuildFindPlayButtons();
    BuildStopButtons();
    BuildAboutPage();
    BuildRepetitionEdits();
    BuildMediaActions();
    SetUpTypedWord();
    SetUpDisplayOptions();
}

void TMainForm::BuildPhoneticChoice()
{
    // The choice itself: checked means APA. Set from code it raises nothing.
    m_cb_APA = Named(new QCheckBox(tr("Apply APA"), this), "m_cb_APA");
    m_cb_APA->hide();
    connect(m_cb_APA, &QCheckBox::clicked, this, [this] { OnAPAClick(m_cb_APA); });
    if (auto* options = findChild<QGroupBox*>(QStringLiteral("m_gb_other_settings"))) {
        // It shows the choice and, ticked or unticked by the learner, makes it.
        m_cb_APA2 = Named(new QCheckBox(tr("Apply APA"), options), "m_cb_APA2");
        m_cb_APA2->setChecked(m_use_apa);
        connect(m_cb_APA2, &QCheckBox::clicked, this, [this](bool apa) {
            m_cb_APA->setChecked(apa);
            OnAPAClick(m_cb_APA2);
        });
        m_agb_phonetic = Named(new QToolButton(options), "m_agb_phonetic");
        m_agb_phonetic->setToolTip(tr("Choose phonetic alphabet"));
        m_agb_phonetic->setText(QStringLiteral("IPA"));
        m_agb_phonetic->setPopupMode(QToolButton::InstantPopup);
        auto* phonetics = Named(new QMenu(m_agb_phonetic), "m_pm_phonetics");
        phonetics->addAction(m_act_use_IPA);
        phonetics->addAction(m_act_use_APA);
        m_agb_phonetic->setMenu(phonetics);
        if (auto* form = qobject_cast<QFormLayout*>(options->layout())) {
            form->addRow(m_cb_APA2);
            form->addRow(tr("Phonetic alphabet:"), m_agb_phonetic);
        }
    }
    // The alphabet panel's button names the other alphabet and switches to it.
    if (m_pl_lable_IPA) {
        connect(m_pl_lable_IPA, &QToolButton::clicked, this, [this] {
            m_cb_APA->setChecked(!m_cb_APA->isChecked());
            SendToStudents("cmd.php?snr_cmd/" + m_cmd_check_cmd + "/" + m_cb_APA->text().toStdString()
                + (m_cb_APA->isChecked() ? "/true/" : "/false/"));
            OnAPAClick(m_cb_APA);
        });
    }
}

void TMainForm::BuildWordListPage(QWidget* page)
{
    auto* layout = new QGridLayout(page);
    // A list with its caption; the pattern lists also get the buttons that
    // step through their groups of words.
    auto list = [&](const char* name, const QString& caption, int row, int column, const char* groupName = nullptr) {
        auto* box = new QWidget(page);
        auto* boxLayout = new QVBoxLayout(box);
        boxLayout->setContentsMargins(0, 0, 0, 0);
        auto* header = new QHBoxLayout;
        header->addWidget(new QLabel(caption, box), 1);
        if (groupName) {
            for (const auto& [prefix, arrow, tip] : { std::tuple { "m_img_pre_", Qt::LeftArrow, tr("Previous group") },
                     std::tuple { "m_img_nxt_", Qt::RightArrow, tr("Next group") } }) {
                auto* step = Named(new QToolButton(box), (std::string(prefix) + groupName).c_str());
                step->setArrowType(arrow);
                step->setAutoRaise(true);
                step->setToolTip(tip);
                header->addWidget(step);
                const bool previous = arrow == Qt::LeftArrow;
                connect(step, &QToolButton::clicked, this, [this, step, previous] {
                    if (previous)
                        OnClickPreGroup(step);
                    else
                        OnClickNxtGroup(step);
                });
            }
        }
        boxLayout->addLayout(header);
        auto* l = new TWordsListBox(box, QString::fromLatin1(name));
        boxLayout->addWidget(l);
        layout->addWidget(box, row, column);
        box->setObjectName(QString::fromLatin1(name) + QStringLiteral("_box"));
        return l;
    };
    m_lb_alphabet = list("m_lb_alphabet", tr("Alphabet"), 0, 0);
    m_lb_vwords_1 = list("m_lb_vwords_1", tr("Vowel 1"), 0, 1, "vowel_1");
    m_lb_vwords_2 = list("m_lb_vwords_2", tr("Vowel 2"), 0, 2, "vowel_2");
    m_lb_similar_vwords = list("m_lb_similar_vwords", tr("Similar vowel words"), 0, 3);
    m_lb_cwords_1 = list("m_lb_cwords_1", tr("Consonant 1"), 1, 0, "consonant_1");
    m_lb_cwords_2 = list("m_lb_cwords_2", tr("Consonant 2"), 1, 1, "consonant_2");
    m_lb_similar_cwords = list("m_lb_similar_cwords", tr("Similar consonant words"), 1, 2);
    m_lb_silent_letter = list("m_lb_silent_letter", tr("Silent letters"), 1, 3, "silent");
    m_lb_double_letter = list("m_lb_double_letter", tr("Double letters"), 2, 0, "double");
    m_lb_two_vowel = list("m_lb_two_vowel", tr("Two vowels"), 2, 1, "two_vowels");
    m_lb_end_D_or_S = list("m_lb_end_D_or_S", tr("Endings -ED and -S"), 2, 2, "ending");
    m_lwb_all_words = list("m_lwb_all_words", tr("All words"), 2, 3);
    m_lwb_selected_words = list("m_lwb_selected_words", tr("Learning list"), 3, 0);
    m_lwb_review_words = list("m_lwb_review_words", tr("Review"), 3, 1);
    m_wlb_short_words = list("m_wlb_short_words", tr("Short words"), 3, 2);
    m_wlb_long_words = list("m_wlb_long_words", tr("Long words"), 3, 3);
    // The sound and rule lists and the Find lists stand in the order of their
    // item texts: a grouped list shows each spelling pattern's words together,
    // and a word hidden and shown again goes back to its place.
    for (TWordsListBox* sorted : { m_lb_vwords_1, m_lb_vwords_2, m_lb_cwords_1, m_lb_cwords_2, m_lb_silent_letter,
             m_lb_double_letter, m_lb_two_vowel, m_lb_end_D_or_S, m_lwb_all_words, m_lwb_selected_words })
        sorted->SetSorted(true);
}

void TMainForm::BuildNotebookPage(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    m_date_reading_note = Named(new QDateEdit(QDate::currentDate(), page), "m_date_reading_note");
    // The note's file name is built from this text: one format whatever the locale.
    m_date_reading_note->setDisplayFormat(QStringLiteral("M/d/yyyy"));
    m_date_reading_note->setCalendarPopup(true);
    layout->addWidget(m_date_reading_note, 0, Qt::AlignLeft);
    // Shown while the folder cannot be written, so that keys the memo
    // refuses are not simply eaten.
    m_lbl_note_read_only = Named(new QLabel(tr("This notebook is read-only: Sonorith cannot write to its "
                                               "folder, so a note typed here could not be kept."),
                                     page),
        "m_lbl_note_read_only");
    m_lbl_note_read_only->setWordWrap(true);
    m_lbl_note_read_only->hide();
    layout->addWidget(m_lbl_note_read_only);
    m_memo_reading = Named(new QPlainTextEdit(page), "m_memo_reading");
    m_memo_reading->setReadOnly(true);
    layout->addWidget(m_memo_reading, 3);
    m_rich_edit_text = Named(new QTextEdit(page), "m_rich_edit_text");
    layout->addWidget(m_rich_edit_text, 1);
    BuildReadingControls(page, layout);
    m_mm_dictate = Named(new QPlainTextEdit(page), "m_mm_dictate");
    m_mm_dictate->setReadOnly(true);
    layout->addWidget(m_mm_dictate, 1);
    auto* row = new QHBoxLayout;
    m_cb_languages = Named(new QComboBox(page), "m_cb_languages");
    m_cb_languages->addItems({ tr("English"), tr("Arabic"), tr("Chinese"), tr("French"), tr("German"),
        tr("Italian"), tr("Japanese"), tr("Korean"), tr("Spanish"), tr("Russian"), tr("Vietnamese") });
    m_cb_languages->setToolTip(tr("Translate the page"));
    m_hb_URL = Named(new QComboBox(page), "m_hb_URL");
    m_hb_URL->setEditable(true);
    row->addWidget(m_cb_languages);
    row->addWidget(m_hb_URL, 1);
    layout->addLayout(row);
}

void TMainForm::BuildSettingsPage(QWidget* page)
{
    // The groups stand side by side where the page is wide enough, else one
    // under another: the page then scrolls up and down only.
    auto* layout = new QBoxLayout(QBoxLayout::LeftToRight, page);

    auto* directories = Named(new QGroupBox(tr("Directory Settings"), page), "m_gb_directory_settings");
    // The program's name, under the settings, for the learner who asks which
    // program this is.
    m_lb_version_num = Named(new QLabel(page), "m_lb_version_num");
    auto* dirLayout = new QGridLayout(directories);
    m_cb_sound_1 = Named(new QCheckBox(tr("Sound 1"), directories), "m_cb_sound_1");
    m_ed_sec_sound_dir_1 = Named(new QLineEdit(directories), "m_ed_sec_sound_dir_1");
    auto* browse1 = Named(new QToolButton(directories), "m_btn_browser_1");
    m_cb_sound_2 = Named(new QCheckBox(tr("Sound 2"), directories), "m_cb_sound_2");
    m_ed_sec_sound_dir_2 = Named(new QLineEdit(directories), "m_ed_sec_sound_dir_2");
    auto* browse2 = Named(new QToolButton(directories), "m_btn_browser_2");
    for (QToolButton* b : { browse1, browse2 }) {
        b->setText(QStringLiteral("..."));
        b->setToolTip(tr("Set up the sound directory manually"));
    }
    m_btn_browser_1 = browse1;
    m_btn_browser_2 = browse2;
    auto* find1 = Named(new QToolButton(directories), "m_btn_set_sound_1");
    auto* find2 = Named(new QToolButton(directories), "m_btn_set_sound_2");
    for (QToolButton* b : { find1, find2 }) {
        b->setText(tr("Find"));
        b->setToolTip(tr("Find the directory automatically"));
    }
    connect(find1, &QToolButton::clicked, this, [this] { SetSound1(); });
    connect(find2, &QToolButton::clicked, this, [this] { SetSound2(); });
    m_cb_selected_words_only = Named(new QCheckBox(tr("Selected words only"), directories), "m_cb_selected_words_only");
    dirLayout->addWidget(m_cb_sound_1, 0, 0);
    dirLayout->addWidget(m_ed_sec_sound_dir_1, 0, 1);
    dirLayout->addWidget(browse1, 0, 2);
    dirLayout->addWidget(find1, 0, 3);
    dirLayout->addWidget(m_cb_sound_2, 1, 0);
    dirLayout->addWidget(m_ed_sec_sound_dir_2, 1, 1);
    dirLayout->addWidget(browse2, 1, 2);
    dirLayout->addWidget(find2, 1, 3);
    dirLayout->addWidget(m_cb_selected_words_only, 2, 0, 1, 4);
    dirLayout->addWidget(m_lb_version_num, 3, 0, 1, 4);
    connect(browse1, &QToolButton::clicked, this, [this] { OnBrowserClick(m_btn_browser_1); });
    connect(browse2, &QToolButton::clicked, this, [this] { OnBrowserClick(m_btn_browser_2); });

    auto* colours = Named(new QGroupBox(tr("Color Settings"), page), "m_gb_color_settings");
    auto* colourLayout = new QFormLayout(colours);
    auto selector = [&](const char* name, const QString& caption) {
        auto* s = new sonorith::ColorSelector(colours, QString::fromLatin1(name));
        if (!caption.isEmpty())
            colourLayout->addRow(caption, s);
        connect(s, &sonorith::ColorSelector::colorSelected, this,
            [this, s](const QColor& colour) { m_cs_SelectColor(s, colour); });
        return s;
    };
    m_cs_btn_selected_letters = selector("m_cs_btn_selected_letters", tr("Selected letters"));
    m_cs_btn_unselected_letters = selector("m_cs_btn_unselected_letters", tr("Unselected letters"));
    m_cs_btn_titles = selector("m_cs_btn_titles", tr("Titles"));
    m_cs_btn_comments = selector("m_cs_btn_comments", tr("Comments"));
    m_cs_btn_key_words = selector("m_cs_btn_key_words", tr("Key words"));
    m_cs_btn_sample_words = selector("m_cs_btn_sample_words", tr("Sample words"));
    m_cs_btn_hover_color = selector("m_cs_btn_hover_color", tr("Hover colour"));
    m_cs_btn_letters = selector("m_cs_btn_letters", tr("Letters"));
    m_cs_btn_schwa_letters = selector("m_cs_btn_schwa_letters", tr("Schwa letters"));
    m_cs_btn_silent_letters = selector("m_cs_btn_silent_letters", tr("Silent letters"));
    m_cs_btn_pattern_letters = selector("m_cs_btn_pattern_letters", tr("Pattern letters"));
    m_cs_btn_except_letters = selector("m_cs_btn_except_letters", tr("Exception letters"));
    m_cs_btn_hint_letters = selector("m_cs_btn_hint_letters", tr("Hint letters"));
    m_cs_btn_highlight_color = selector("m_cs_btn_highlight_color", tr("Highlight"));
    m_cs_btn_hidden_color = selector("m_cs_btn_hidden_color", tr("Hidden words"));
    // The second selectors of the letter roles go to the top menu bar.
    m_cs_btn_letters_2 = selector("m_cs_btn_letters_2", {});
    m_cs_btn_schwa_letters_2 = selector("m_cs_btn_schwa_letters_2", {});
    m_cs_btn_silent_letters_2 = selector("m_cs_btn_silent_letters_2", {});
    m_cs_btn_pattern_letters_2 = selector("m_cs_btn_pattern_letters_2", {});
    m_cs_btn_except_letters_2 = selector("m_cs_btn_except_letters_2", {});
    m_cs_btn_hint_letters_2 = selector("m_cs_btn_hint_letters_2", {});
    auto* colourButtons = new QHBoxLayout;
    auto* defaults = Named(new QPushButton(tr("Default Settings"), colours), "m_btn_default_settings");
    auto* user = Named(new QPushButton(tr("User Settings"), colours), "m_btn_user_settings");
    colourButtons->addWidget(defaults);
    colourButtons->addWidget(user);
    colourLayout->addRow(colourButtons);
    m_btn_default_settings = defaults;
    m_btn_user_settings = user;
    connect(defaults, &QPushButton::clicked, this, &TMainForm::OnDefaultSettingClick);
    connect(user, &QPushButton::clicked, this, &TMainForm::m_btn_user_settingsClick);

    auto* options = Named(new QGroupBox(tr("Other Settings"), page), "m_gb_other_settings");
    auto* optionLayout = new QFormLayout(options);
    m_cb_display_tips = Named(new QCheckBox(tr("Display Tips"), options), "m_cb_display_tips");
    m_cb_display_tips->setChecked(true);
    m_cb_display_tips->hide();
    m_cb_display_hidden_words = Named(new QCheckBox(tr("Display Hidden Words"), options), "m_cb_display_hidden_words");
    m_cb_display_legends = Named(new QCheckBox(tr("Display Legend Window"), options), "m_cb_display_legends");
    optionLayout->addRow(m_cb_display_hidden_words);
    optionLayout->addRow(m_cb_display_legends);
    // Unticked, the program's pages come from its own Links folder instead
    // of the web site. It is a choice for this run only: every start is online.
    auto* internet = Named(new QCheckBox(tr("Internet Available"), options), "m_cb_internet_avaialble");
    internet->setChecked(true);
    optionLayout->addRow(internet);
    auto spin = [&](const char* name, const QString& caption, int low, int high, int value) {
        auto* s = Named(new QSpinBox(options), name);
        s->setRange(low, high);
        s->setValue(value);
        optionLayout->addRow(caption, s);
        return s;
    };
    // 0 is a real choice: no model sound, or only the model sound.
    m_ud_repetition = spin("m_ud_repetition", tr("Times to play each word:"), 0, 99, 1);
    m_ud_repetition->setToolTip(tr("Set the time to play the word"));
    m_ud_vowel_repetition = spin("m_ud_vowel_repetition", tr("Times to play the sound:"), 0, 99, 0);
    m_ud_vowel_repetition->setToolTip(tr("Set the time to play the sound"));
    m_ud_interval = spin("m_ud_interval", tr("Interval in seconds:"), 1, 10, 1);
    m_ud_interval->setToolTip(tr("Set interval time in seconds"));
    m_ud_lesson_num = spin("m_ud_lesson_num", tr("Lesson:"), 0, 9999, 0);
    m_ud_lesson_num->setToolTip(tr("Choose daily lessons"));
    m_ud_font_size_2 = spin("m_ud_font_size_2", tr("Font size:"), 6, 72, 10);
    connect(m_ud_interval, &QSpinBox::valueChanged, this, &TMainForm::IntervalChange);
    ConnectRepetitionAndLesson();

    m_lb_skin_data = Named(new QListWidget(options), "m_lb_skin_data");
    optionLayout->addRow(tr("Skins:"), m_lb_skin_data);
    auto* change = Named(new QPushButton(tr("Change"), options), "m_btn_skin_change");
    optionLayout->addRow(change);
    m_btn_skin_change = change;
    connect(change, &QPushButton::clicked, this, &TMainForm::OnSkinChangeClick);

    layout->addWidget(directories, 1, Qt::AlignTop);
    layout->addWidget(colours, 1, Qt::AlignTop);
    layout->addWidget(options, 1, Qt::AlignTop);
}

namespace {

// The menu bar's title that Alt and the arrows have reached is drawn as a
// title whose menu is open: without it, a learner on the keyboard could not
// see which menu Return would open. The bar has the keyboard focus only then.
class MenuBarKeyboardStyle : public QProxyStyle {
public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget) const override
    {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (element == CE_MenuBarItem && item && (item->state & State_Selected) && widget && widget->hasFocus()) {
            QStyleOptionMenuItem reached = *item;
            reached.state |= State_Sunken;
            QProxyStyle::drawControl(element, &reached, painter, widget);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

} // namespace

void TMainForm::BuildMenus()
{
    auto* barStyle = new MenuBarKeyboardStyle;
    barStyle->setParent(menuBar());
    menuBar()->setStyle(barStyle);
    QMenu* file = menuBar()->addMenu(tr("&File"));
    m_act_exit = Named(new QAction(style()->standardIcon(QStyle::SP_DialogCloseButton), tr("E&xit"), this), "m_act_exit");
    connect(m_act_exit, &QAction::triggered, this, &TMainForm::m_act_exitExecute);
    file->addAction(m_act_exit);

    QMenu* view = menuBar()->addMenu(tr("&View"));
    m_act_display_hidden_words = Named(new QAction(tr("Display Hidden Words"), this), "m_act_display_hidden_words");
    m_act_use_IPA = Named(new QAction(tr("IPA (International Phonetic Alphabet)"), this), "m_act_use_IPA");
    m_act_use_APA = Named(new QAction(tr("APA (American Phonetic Alphabet)"), this), "m_act_use_APA");
    view->addAction(m_act_display_hidden_words);
    view->addSeparator();
    view->addAction(m_act_use_IPA);
    view->addAction(m_act_use_APA);
    // The transcript of a typed text, in the alphabet chosen above. The
    // page is made current with its text box ready for typing.
    QAction* transcript = Named(new QAction(tr("Transcript"), this), "m_act_view_transcript");
    connect(transcript, &QAction::triggered, this, [this] {
        MainPageControl->setCurrentWidget(m_ts_transcript);
        m_rich_edit_text->setFocus(Qt::OtherFocusReason);
    });
    view->addAction(transcript);

    // A menu kept off the bar: its actions work by their keys and by name.
    m_pm_settings = Named(new QMenu(tr("Settings"), this), "m_pm_settings");
    m_pm_settings->menuAction()->setVisible(false);
    menuBar()->addMenu(m_pm_settings);
    QMenu* phonetic = Named(m_pm_settings->addMenu(tr("Phonetic Alphabet")), "PhoneticAlphabet1");
    m_act_APA = Named(new QAction(tr("American Phonetic Alphabet (APA)"), this), "m_act_APA");
    m_act_IPA = Named(new QAction(tr("International Phonetic Alphabet"), this), "m_act_IPA");
    phonetic->addAction(m_act_APA);
    phonetic->addAction(m_act_IPA);
    connect(m_act_APA, &QAction::triggered, this, &TMainForm::m_act_APAExecute);
    connect(m_act_IPA, &QAction::triggered, this, &TMainForm::m_act_IPAExecute);
}

void TMainForm::BuildTopMenuBar()
{
    // A fixed bar of the top line, with one row of controls inside it.
    const auto bar = [this](QToolBar*& member, const char* name, const QString& title) {
        member = Named(new QToolBar(title, this), name);
        member->setMovable(false);
        addToolBar(Qt::TopToolBarArea, member);
        auto* row = new QWidget(member);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(2, 0, 2, 0);
        member->addWidget(row);
        return std::pair { row, layout };
    };
    // The top bar's row: its controls are hidden and shown one by one.
    QWidget* row = nullptr;
    QHBoxLayout* layout = nullptr;
    std::tie(row, layout) = bar(m_aqatb_top_menu_bar, "m_aqatb_top_menu_bar", tr("Top menu bar"));

    // The quick-settings bar follows on the same line and, the last there,
    // runs to its end. The word box heads it with the current word's state;
    // the word's buttons (say, transcription, add, play list, stop) come
    // after, and fold into the bar's overflow menu when the line is short,
    // so the word box never goes out of sight.
    QWidget* wordRow = nullptr;
    QHBoxLayout* words = nullptr;
    std::tie(wordRow, words) = bar(m_atb_quick_settings, "m_atb_quick_settings", tr("Quick settings"));
    words->addWidget(new QLabel(tr("Word:"), wordRow));
    m_ed_word = Named(new QLineEdit(wordRow), "m_ed_word");
    m_ed_word->setPlaceholderText(tr("Type a word"));
    m_ed_word->setMaximumWidth(180);
    // Other controls of the row give way before the word box does: a longer
    // word stays readable whatever is shown beside it.
    m_ed_word->setMinimumWidth(
        m_ed_word->fontMetrics().horizontalAdvance(QStringLiteral("interesting")) + 24);
    words->addWidget(m_ed_word);
    // The room the line has to spare goes to the word's state.
    words->addStretch(1);

    // Options shown only when the learner asks for more.
    m_lb_font_size = Named(new QLabel(tr("Font size:"), row), "m_lb_font_size");
    m_tb_font_size_selector = Named(new QComboBox(row), "m_tb_font_size_selector");
    for (int size : { 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24 })
        m_tb_font_size_selector->addItem(QString::number(size));
    m_tb_font_size_selector->setCurrentText(QStringLiteral("10"));
    m_lb_min_word_size = Named(new QLabel(tr("Min:"), row), "m_lb_min_word_size");
    m_ed_word_min = Named(new QSpinBox(row), "m_ed_word_min");
    m_ed_word_min->setRange(0, 30);
    m_ed_word_min->setToolTip(tr("Shortest word to list"));
    m_lb_max_word_size = Named(new QLabel(tr("Max:"), row), "m_lb_max_word_size");
    m_ed_word_max = Named(new QSpinBox(row), "m_ed_word_max");
    m_ed_word_max->setRange(0, 30);
    m_ed_word_max->setValue(30);
    m_ed_word_max->setToolTip(tr("Longest word to list"));
    for (QWidget* w : std::initializer_list<QWidget*> { m_lb_font_size, m_tb_font_size_selector,
             m_lb_min_word_size, m_ed_word_min, m_lb_max_word_size, m_ed_word_max }) {
        layout->addWidget(w);
        w->hide();
    }
    // The letter colours of the quick-menu buttons, one selector a role.
    for (auto [settings, bar] : LetterSelectorPairs()) {
        bar->setParent(row);
        bar->setToolTip(tr("Button letters: %1")
                            .arg(settings->objectName().mid(9).replace(QLatin1Char('_'), QLatin1Char(' '))));
        layout->addWidget(bar);
        bar->hide();
    }
    // The macro buttons: record the learner's clicks and keys, stop, play them back.
    MacroRecorder1 = new MacroRecorder(this);
    auto macroButton = [&](const char* name, const QString& caption) {
        auto* button = Named(new QPushButton(caption, row), name);
        layout->addWidget(button);
        button->hide();
        return button;
    };
    m_btn_record = macroButton("m_btn_record", tr("Start Recording"));
    BitBtn2 = macroButton("BitBtn2", tr("Stop"));
    BitBtn3 = macroButton("BitBtn3", tr("Play Back"));
    connect(m_btn_record, &QPushButton::clicked, this, &TMainForm::m_btn_recordClick);
    connect(BitBtn2, &QPushButton::clicked, this, &TMainForm::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TMainForm::BitBtn3Click);
    layout->addStretch(1);

    m_aqatb_customize = Named(new QToolButton(row), "m_aqatb_customize");
    m_aqatb_customize->setText(QStringLiteral("\u00BB"));
    m_aqatb_customize->setAutoRaise(true);
    m_aqatb_customize->setToolTip(tr("Click here for more options."));
    layout->addWidget(m_aqatb_customize);
    connect(m_aqatb_customize, &QToolButton::clicked, this, &TMainForm::m_aqatb_top_menu_barCustomizeClick);
}

void TMainForm::SetActionImage(QAction* action, int imageIndex)
{
    if (!action)
        return;
    action->setProperty("imageIndex", imageIndex);
    // The mark image shows the chosen entry of a group of actions.
    action->setIcon(imageIndex == m_mark_image_index ? style()->standardIcon(QStyle::SP_DialogApplyButton) : QIcon());
}

int TMainForm::ActionImage(const QAction* action) const
{
    const QVariant v = action ? action->property("imageIndex") : QVariant();
    return v.isValid() ? v.toInt() : -1;
}

std::vector<TWordsListBox*> TMainForm::ColourListBoxes() const
{
    return { m_lb_alphabet, m_lb_vwords_1, m_lb_vwords_2, m_lb_cwords_1, m_lb_cwords_2, m_lb_silent_letter,
        m_lb_double_letter, m_lb_two_vowel, m_lb_end_D_or_S, m_lwb_all_words, m_lwb_selected_words,
        m_lwb_review_words, m_lb_similar_cwords, m_lb_similar_vwords };
}

std::vector<std::pair<sonorith::ColorSelector*, sonorith::ColorSelector*>> TMainForm::LetterSelectorPairs() const
{
    return { { m_cs_btn_letters, m_cs_btn_letters_2 }, { m_cs_btn_schwa_letters, m_cs_btn_schwa_letters_2 },
        { m_cs_btn_silent_letters, m_cs_btn_silent_letters_2 }, { m_cs_btn_pattern_letters, m_cs_btn_pattern_letters_2 },
        { m_cs_btn_except_letters, m_cs_btn_except_letters_2 }, { m_cs_btn_hint_letters, m_cs_btn_hint_letters_2 } };
}
