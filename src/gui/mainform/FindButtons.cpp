// The Find lists' play and stop buttons, the learning list's own keys, and
// back and forward of the browser pages.
#include "gui/mainform/MainForm.h"

#include "core/wordlist/LearningList.h"
#include "gui/WidgetHelpers.h"
#include "gui/widgets/WebBrowser.h"
#include "gui/widgets/WordsListBox.h"

#include <QBoxLayout>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

// Each Find list gets a Play/Stop pair, the learning list also gets the export button, and the
// web-site guide bar gets Back and Forward; every button is connected to its handler here.
void TMainForm::BuildFindPlayButtons()
{
    // Each list gets its buttons under it, in the box that holds its caption.
    const auto row = [this](TWordsListBox* list, const char* play, const char* stop) {
        // The caption box is the layout of the list's parent; if that layout is not a box layout,
        // box is null and the row is built but placed nowhere.
        auto* box = qobject_cast<QBoxLayout*>(list->parentWidget()->layout());
        auto* buttons = new QHBoxLayout;
        QWidget* parent = list->parentWidget();
        auto* p = sonorith::NamedToolButton(parent, play, tr("Play"), tr("Play the words automatically"));
        auto* s = sonorith::NamedToolButton(parent, stop, tr("Stop"), tr("Stop playing the words"));
        p->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
        s->setIcon(style()->standardIcon(QStyle::SP_MediaStop));
        for (QToolButton* b : { p, s })
            b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        // Only one of each pair shows at a time: Stop starts hidden, and the Play and Stop
        // handlers swap the two.
        s->hide();
        buttons->addWidget(p);
        buttons->addWidget(s);
        // The stretch keeps both buttons at the left end of their row.
        buttons->addStretch(1);
        if (box)
            box->addLayout(buttons);
        return std::pair { p, s };
    };
    std::tie(m_btn_play_1, m_btn_stop_1) = row(m_lwb_all_words, "m_btn_play_1", "m_btn_stop_1");
    std::tie(m_btn_play_2, m_btn_stop_2) = row(m_lwb_selected_words, "m_btn_play_2", "m_btn_stop_2");
    m_btn_save_sound_names = sonorith::NamedToolButton(m_btn_play_2->parentWidget(), "m_btn_save_sound_names",
        tr("Export Learning List"), tr("Save the learning-list words as a word list"));
    // The row just added by row() is the last item of the learning list's box, so the export
    // button lands after that row's stretch, at its right end.
    if (auto* buttons = qobject_cast<QBoxLayout*>(m_btn_play_2->parentWidget()->layout()))
        if (auto* last = qobject_cast<QBoxLayout*>(buttons->itemAt(buttons->count() - 1)->layout()))
            last->addWidget(m_btn_save_sound_names);
    connect(m_btn_play_1, &QToolButton::clicked, this, &TMainForm::Play1Click);
    connect(m_btn_stop_1, &QToolButton::clicked, this, &TMainForm::Stop1Click);
    connect(m_btn_play_2, &QToolButton::clicked, this, &TMainForm::Play2Click);
    connect(m_btn_stop_2, &QToolButton::clicked, this, &TMainForm::Stop2Click);
    connect(m_btn_save_sound_names, &QToolButton::clicked, this, &TMainForm::m_btn_save_sound_namesClick);

    // Back and forward of the browser pages head the web-site guide bar,
    // before its browser-size buttons.
    m_tb_nav_left = sonorith::NamedToolButton(m_tb_web_site_guider, "m_tb_nav_left", QString(), tr("Back"));
    m_tb_nav_right
        = sonorith::NamedToolButton(m_tb_web_site_guider, "m_tb_nav_right", QString(), tr("Forward"));
    m_tb_nav_left->setArrowType(Qt::LeftArrow);
    m_tb_nav_right->setArrowType(Qt::RightArrow);
    // value(0) is the bar's first action, the browser-size buttons; on a bar with no actions it
    // gives null, and the inserts below then append.
    QAction* sizeButtons = m_tb_web_site_guider->actions().value(0);
    for (QToolButton* b : { m_tb_nav_left, m_tb_nav_right }) {
        b->setAutoRaise(true);
        // Both buttons go in before the same action, so Back ends up left of Forward.
        m_tb_web_site_guider->insertWidget(sizeButtons, b);
    }
    // Inserted before the same action after both buttons, the separator falls between them and the
    // size buttons.
    m_tb_web_site_guider->insertSeparator(sizeButtons);
    connect(m_tb_nav_left, &QToolButton::clicked, this, &TMainForm::m_sp_pre_pageClick);
    connect(m_tb_nav_right, &QToolButton::clicked, this, &TMainForm::m_sb_next_pageClick);
}

// Swaps to Stop and starts the all-words run with play type 0; Add is enabled because, while a run
// plays, CopyFileOnClick adds the row being played.
void TMainForm::Play1Click()
{
    m_btn_play_1->hide();
    m_btn_stop_1->show();
    m_lwb_all_words->StartPlayingWords(0);
    m_sb_copy_files->setEnabled(true);
}

// As Play1Click, for the learning list; Remove is enabled because DeleteSelectedWordsOnClick
// removes the current row while a run plays.
void TMainForm::Play2Click()
{
    m_btn_play_2->hide();
    m_btn_stop_2->show();
    m_lwb_selected_words->StartPlayingWords(0);
    m_sb_delete_selected_words->setEnabled(true);
}

// Play comes back before the run stops; the Add button keeps the state it had.
void TMainForm::Stop1Click()
{
    m_btn_play_1->show();
    m_btn_stop_1->hide();
    m_lwb_all_words->StopPlayingWords();
}

void TMainForm::Stop2Click()
{
    m_btn_play_2->show();
    m_btn_stop_2->hide();
    m_lwb_selected_words->StopPlayingWords();
}

// Left on a focused Find list deletes the current word's learner copy; other keys go to the
// alphabet list's handler. The returned true means the key was used, so the list does not act on
// it as well.
bool TMainForm::m_lwb_selected_wordsKeyDown(QObject* sender, int key)
{
    auto* list = qobject_cast<TWordsListBox*>(sender);
    // The event may come from the viewport, whose parent is the list.
    if (!list && sender)
        list = qobject_cast<TWordsListBox*>(sender->parent()); // the list's viewport
    // Without focus the key belongs elsewhere, so false lets it pass on.
    if (!list || !list->hasFocus())
        return false;
    if (key == Qt::Key_Left) {
        const int row = list->GetItemIndex();
        // On the review list, or with no current row in range (-1 when none), Left is left to the
        // list.
        if (list == m_lwb_review_words || row < 0 || row >= list->GetCount())
            return false;
        // The learner's own copy of the recording goes; a file already gone is no error.
        sonorith::RemoveLearningWord(UserSoundsFolder(), list->GetItemText(row));
        RelistFindWords();
        // After relisting, the selection moves one row up: from row 3 to row 2, and from row 0 to
        // -1, so no row is current.
        list->SetItemIndex(row - 1);
        return true;
    }
    // Enter, F6 and Escape act as on the alphabet list.
    return m_lb_alphabetKeyDown(list, key);
}

// Maps the current page of the browser tabs to the browser on it; null when the tab control is
// missing, has no current page, or shows a page not in this table.
sonorith::WebBrowser* TMainForm::ActivePageBrowser() const
{
    const std::pair<QWidget*, sonorith::WebBrowser*> pages[] = {
        { m_ts_online_resources, m_web_browser },
        { m_ts_text_2_speech, m_browser_text_2_speech },
        { m_tb_study_English_online, m_browser_study_online },
        { m_ts_online_tutorial, m_browser_tutorial_online },
        { m_ts_online_teachers, m_browser_online_teachers },
        { m_ts_sentences, m_browser_sentences },
        { m_ts_server_info, m_browser_server_info },
        { m_ts_studying_video, m_cwb_movie_guider },
    };
    QWidget* active = m_pg_web_browsers ? m_pg_web_browsers->currentWidget() : nullptr;
    for (const auto& [page, browser] : pages)
        if (active && page == active)
            return browser;
    return nullptr;
}

void TMainForm::m_sp_pre_pageClick()
{
    // However the button was pressed (mouse, keyboard, a command link), the
    // page it goes back to is the learner's choice: the ad filter lets it in.
    m_ad_filter.UserButton();
    // With no matching browser, the press only informs the filter.
    if (sonorith::WebBrowser* browser = ActivePageBrowser())
        browser->GoBack();
}

void TMainForm::m_sb_next_pageClick()
{
    // Same reason as for Back: the next page is also the learner's choice.
    m_ad_filter.UserButton();
    if (sonorith::WebBrowser* browser = ActivePageBrowser())
        browser->GoForward();
}
