/*
 * Builds the media-study page of the main window and runs the player through it: the movie player
 * with a guide page beside it in a splitter, a control row, a position slider, a range slider for
 * the play range, and a speed menu. A link from a page or the file dialog goes through
 * HandleMediaLink, which stores it in the pending fields; the player's Loaded or LoadFailed signal
 * then finishes the job in MediaLoaded or MediaLoadFailed, which read those fields. The Playing
 * signal drives the position slider, the pause at the range end and the repeat, while the range
 * handlers share m_range_start, m_range_end and m_range_length. The chosen speed is kept only as
 * which speed action carries the mark image, and SpeedToTempo reads it back from there.
 * BuildMediaControls must run before the others, since they use the widgets and actions it
 * creates.
 */
#include "gui/mainform/MainForm.h"

#include "core/audio/PlaySpeeds.h"
#include "core/audio/TimedPositions.h"
#include "core/platform/LocalSite.h"
#include "core/web/MediaLink.h"
#include "gui/Messages.h"
#include "gui/WidgetHelpers.h"
#include "gui/widgets/MoviePlayer.h"
#include "gui/widgets/RangeSlider.h"
#include "gui/widgets/WebBrowser.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSlider>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <cmath>

using sonorith::kFastestSpeedStep;
using sonorith::Named;

namespace {

// The nine speed actions, fastest first, with their steps.
struct SpeedAction {
    // Object name of the action; SpeedActionOf and SpeedToTempo find the action by this name, so
    // it must match the name given when the action is made.
    const char* name;
    int step;
};
// One entry per step, falling by one with no gaps, so an entry's index is its step's distance
// below the fastest step.
constexpr SpeedAction kSpeedActions[] = {
    { "m_act_super_super_fast", 4 },
    { "m_act_super_fast", 3 },
    { "m_act_very_fast", 2 },
    { "m_act_fast", 1 },
    { "m_act_normal", 0 },
    { "m_act_slow", -1 },
    { "m_act_very_slow", -2 },
    { "m_act_super_slow", -3 },
    { "m_act_super_super_slow", -4 },
};

QAction* SpeedActionOf(const QObject* form, int step)
{
    // Turns a step into its table index by subtracting it from kFastestSpeedStep; the step must
    // lie among the table's steps, and BuildMediaControls must already have made the actions.
    return form->findChild<QAction*>(QString::fromLatin1(kSpeedActions[kFastestSpeedStep - step].name));
}

int Trunc(double seconds)
{
    // A non-finite value gives 0; otherwise the fraction is dropped toward zero, so 83.7 gives 83
    // and -0.4 gives 0.
    return std::isfinite(seconds) ? static_cast<int>(std::trunc(seconds)) : 0;
}

} // namespace

// If the media page's layout is not a box layout, the splitter and the control panel are still
// made but are not placed in it.
void TMainForm::BuildMediaControls()
{
    // The guide page stands beside the player, shown once a page or the
    // teacher opens a guide for the movie.
    AdvSplitter2 = Named(new QSplitter(Qt::Horizontal, m_ts_studying_video), "AdvSplitter2");
    if (auto* layout = qobject_cast<QBoxLayout*>(m_ts_studying_video->layout())) {
        // If the player panel is not in the layout, indexOf gives -1 and the splitter goes in at
        // index 0.
        const int at = layout->indexOf(m_pl_movie_player);
        layout->removeWidget(m_pl_movie_player);
        layout->insertWidget(std::max(at, 0), AdvSplitter2, 1);
    }
    m_pl_movie_guider = Named(new QWidget(AdvSplitter2), "m_pl_movie_guider");
    auto* guide = new QVBoxLayout(m_pl_movie_guider);
    guide->setContentsMargins(0, 0, 0, 0);
    m_cwb_movie_guider = new sonorith::WebBrowser(m_pl_movie_guider, QStringLiteral("m_cwb_movie_guider"));
    guide->addWidget(m_cwb_movie_guider);
    // Its links are the program's as on the tutorial page: commands run,
    // media links play in the player beside it.
    m_cwb_movie_guider->SetBeforeNavigate(
        [this](sonorith::WebBrowser* b, const sonorith::WebBrowser::Navigation& n, bool& c) {
            m_web_browserBeforeNavigate2(b, n, c);
        });
    // Hidden until a guide is opened, so at first the splitter shows only the player.
    m_pl_movie_guider->hide();
    // The guide is index 0 and the player index 1, which the stretch factors below depend on.
    AdvSplitter2->addWidget(m_pl_movie_guider);
    AdvSplitter2->addWidget(m_pl_movie_player);
    // Of the splitter's width, the guide gets two parts and the player three.
    AdvSplitter2->setStretchFactor(0, 2);
    AdvSplitter2->setStretchFactor(1, 3);
    // A splitter drag and a resize of the player panel (set up below) both hand the panel's new
    // size to the player through AdvSplitter2Moved.
    connect(AdvSplitter2, &QSplitter::splitterMoved, this, &TMainForm::AdvSplitter2Moved);

    auto* inner = new QVBoxLayout(m_pl_movie_player);
    inner->setContentsMargins(0, 0, 0, 0);
    m_movie_player = new MoviePlayer(m_pl_movie_player, QStringLiteral("m_movie_player"));
    m_movie_player->setContextMenuPolicy(Qt::CustomContextMenu);
    inner->addWidget(m_movie_player);
    // Full screen from the picture itself, beside the one on the control row.
    AdvGlowButton48 = Named(new QPushButton(tr("Full Screen"), m_pl_movie_player), "AdvGlowButton48");
    AdvGlowButton48->setToolTip(tr("Full screen mode"));
    inner->addWidget(AdvGlowButton48, 0, Qt::AlignRight);
    connect(AdvGlowButton48, &QPushButton::clicked, this, &TMainForm::m_sb_full_screen2Click);
    // The player reports load results by signal; MediaLoaded and MediaLoadFailed read the pending
    // link fields that HandleMediaLink set before loading.
    connect(m_movie_player, &MoviePlayer::Loaded, this, &TMainForm::MediaLoaded);
    connect(m_movie_player, &MoviePlayer::LoadFailed, this, &TMainForm::MediaLoadFailed);
    connect(m_movie_player, &MoviePlayer::PlayFailed, this, [this](const QString& reason) {
        sonorith::ShowErrorBox(this,
            tr("\nThe player could not play:\n%1\n\n%2").arg(m_movie_player->FileName(), reason));
    });
    connect(m_movie_player, &MoviePlayer::Playing, this, &TMainForm::m_movie_playerPlaying);
    connect(m_movie_player, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // Shows nothing while m_pm_browser_right_click is still null; otherwise that menu pops up
        // at the click.
        if (m_pm_browser_right_click)
            m_pm_browser_right_click->popup(m_movie_player->mapToGlobal(at));
    });
    sonorith::OnEvent(m_pl_movie_player, QEvent::Resize, [this] { AdvSplitter2Moved(); });

    QWidget* page = m_ts_studying_video;
    auto* panel = Named(new QWidget(page), "m_pl_audio_control");
    auto* rows = new QVBoxLayout(panel);
    rows->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    row->setSpacing(2);
    rows->addLayout(row);
    // Each action is owned by the form and added to it, so its shortcut works with no menu open.
    // It gets an object name so findChild can reach it later, as the speed code does.
    auto action = [this](const char* name, const QString& caption) {
        auto* a = new QAction(caption, this);
        a->setObjectName(QString::fromLatin1(name));
        addAction(a);
        return a;
    };
    // Captures panel and row by reference, so every button lands in the control row in the order
    // of the calls.
    auto button = [&](const char* name, const QString& hint, QStyle::StandardPixmap icon) {
        auto* b = Named(new QToolButton(panel), name);
        b->setToolTip(hint);
        b->setIcon(style()->standardIcon(icon));
        b->setAutoRaise(true);
        row->addWidget(b);
        return b;
    };

    m_sb_load_audio_file = button("m_sb_load_audio_file", tr("Open media file"), QStyle::SP_DialogOpenButton);
    m_act_load_audio = action("m_act_load_audio", tr("Open Media File..."));
    connect(m_sb_load_audio_file, &QToolButton::clicked, this, &TMainForm::m_sb_load_audio_fileClick);
    connect(m_act_load_audio, &QAction::triggered, this, &TMainForm::m_sb_load_audio_fileClick);

    // The play and pause buttons share a place in the row; only one is shown at a time, switched
    // by ShowPlayingState.
    m_sp_play = button("m_sp_play", tr("Resume play"), QStyle::SP_MediaPlay);
    m_sp_pause = button("m_sp_pause", tr("Resume play"), QStyle::SP_MediaPause);
    m_sp_pause->hide();
    connect(m_sp_play, &QToolButton::clicked, this, &TMainForm::m_sp_playClick);
    connect(m_sp_pause, &QToolButton::clicked, this, &TMainForm::m_sp_pauseClick);
    m_act_resume_pause_play = action("m_act_resume_pause_play", tr("Resume/Pause Play"));
    connect(m_act_resume_pause_play, &QAction::triggered, this, &TMainForm::m_mi_resume_playClick);

    // The play range: mark the start (with moves of the start in its menu), play from it.
    m_pm_record_start_pos = Named(new QMenu(this), "m_pm_record_start_pos");
    m_act_record_as_starting_pos = action("m_act_record_as_starting_pos", tr("Record as Starting Position"));
    m_act_record_as_ending_pos = action("m_act_record_as_ending_pos", tr("Record as Ending Position"));
    m_act_play_from_recorded_starting_pos
        = action("m_act_play_from_recorded_starting_pos", tr("Play From Recorded Starting Position"));
    connect(m_act_record_as_starting_pos, &QAction::triggered, this,
        &TMainForm::m_sb_record_realplay_beg_posClick);
    connect(
        m_act_record_as_ending_pos, &QAction::triggered, this, &TMainForm::m_sb_record_realplay_end_posClick);
    connect(m_act_play_from_recorded_starting_pos, &QAction::triggered, this,
        &TMainForm::m_sb_realplay_playClick);
    m_pm_record_start_pos->addAction(m_act_record_as_starting_pos);
    m_pm_record_start_pos->addAction(m_act_play_from_recorded_starting_pos);
    QMenu* left = m_pm_record_start_pos->addMenu(tr("Move Start Position to Left"));
    QMenu* right = m_pm_record_start_pos->addMenu(tr("Move Start Position to Right"));
    // Five moves each way, of one to five seconds; a left and a right action share a caption and
    // are told apart by the submenu they sit in.
    for (int s = 1; s <= 5; ++s) {
        const QString caption = s == 1 ? tr("1 Second") : tr("%1 Seconds").arg(s);
        // Object names such as m_act_dec_3_sec_start_pos are built from the count of seconds.
        QAction* dec
            = action(QStringLiteral("m_act_dec_%1_sec_start_pos").arg(s).toLatin1().constData(), caption);
        QAction* inc
            = action(QStringLiteral("m_act_inc_%1_sec_start_pos").arg(s).toLatin1().constData(), caption);
        connect(dec, &QAction::triggered, this, [this, s] { AdjustStartPos(-s); });
        connect(inc, &QAction::triggered, this, [this, s] { AdjustStartPos(s); });
        left->addAction(dec);
        right->addAction(inc);
    }
    AdvToolButton2 = button("AdvToolButton2", tr("Mark starting position"), QStyle::SP_ArrowDown);
    AdvToolButton2->setMenu(m_pm_record_start_pos);
    AdvToolButton2->setPopupMode(QToolButton::MenuButtonPopup);
    connect(AdvToolButton2, &QToolButton::clicked, this, &TMainForm::m_sb_record_realplay_beg_posClick);
    // Marks a pop-up as open; each action in this menu sets the flag back to false when chosen.
    connect(m_pm_record_start_pos, &QMenu::aboutToShow, this, [this] { m_popup_menu_open = true; });
    // Goes through m_sl_indicatorClick, which plays from the range start only when the range's
    // right has not moved since the last mouse press.
    AdvToolButton4 = button("AdvToolButton4", tr("Play from marked position"), QStyle::SP_MediaSeekForward);
    connect(AdvToolButton4, &QToolButton::clicked, this, &TMainForm::m_sl_indicatorClick);
    m_sb_realplay_play = button(
        "m_sb_realplay_play", tr("Play from the recorded starting position"), QStyle::SP_MediaSkipBackward);
    connect(m_sb_realplay_play, &QToolButton::clicked, this, &TMainForm::m_sb_realplay_playClick);
    m_sb_record_realplay_end_pos
        = button("m_sb_record_realplay_end_pos", tr("Record as the ending position"), QStyle::SP_ArrowUp);
    m_sb_record_realplay_end_pos->hide();
    connect(m_sb_record_realplay_end_pos, &QToolButton::clicked, this,
        &TMainForm::m_sb_record_realplay_end_posClick);

    // The speeds: the speed button with its menu, one step slower and faster.
    m_pm_play_speed = Named(new QMenu(this), "m_pm_play_speed");
    // One action per table entry, fastest first; each keeps its step in the speedStep property,
    // which SetPlaySpeeds reads.
    for (const SpeedAction& s : kSpeedActions) {
        QAction* a = action(s.name, QString::fromStdString(sonorith::SpeedStepCaption(s.step)));
        a->setProperty("speedStep", s.step);
        // Only normal speed (step 0) starts with the mark image, and the mark is what SpeedToTempo
        // later reads as the chosen speed.
        SetActionImage(a, s.step == 0 ? m_mark_image_index : -1);
        connect(a, &QAction::triggered, this, [this, a] { SetPlaySpeeds(a); });
        m_pm_play_speed->addAction(a);
    }
    AdvToolButton10 = button("AdvToolButton10", tr("Decrease play speed"), QStyle::SP_ArrowLeft);
    connect(AdvToolButton10, &QToolButton::clicked, this, &TMainForm::AdvToolButton10Click);
    m_btn_play_speed = Named(new QToolButton(panel), "m_btn_play_speed");
    m_btn_play_speed->setText(tr("Speed"));
    m_btn_play_speed->setToolTip(tr("Set play speed"));
    // Checked means a chosen speed is in force; a click that unchecks it returns to normal speed
    // (see m_btn_play_speedClick).
    m_btn_play_speed->setCheckable(true);
    m_btn_play_speed->setMenu(m_pm_play_speed);
    m_btn_play_speed->setPopupMode(QToolButton::MenuButtonPopup);
    m_btn_play_speed->setMinimumWidth(110);
    connect(m_btn_play_speed, &QToolButton::clicked, this, &TMainForm::m_btn_play_speedClick);
    row->addWidget(m_btn_play_speed);
    AdvToolButton5 = button("AdvToolButton5", tr("Increase play speed"), QStyle::SP_ArrowRight);
    connect(AdvToolButton5, &QToolButton::clicked, this, &TMainForm::AdvToolButton5Click);

    m_sb_full_screen = button("m_sb_full_screen", tr("Full screen mode"), QStyle::SP_TitleBarMaxButton);
    connect(m_sb_full_screen, &QToolButton::clicked, this, &TMainForm::m_sb_full_screen2Click);
    row->addSpacing(8);
    m_cb_repeat = Named(new QCheckBox(tr("Repeat"), panel), "m_cb_repeat");
    row->addWidget(m_cb_repeat);
    m_aocb_record_position
        = Named(new QCheckBox(tr("Bookmark the Pos When Pause"), panel), "m_aocb_record_position");
    m_aocb_record_position->setChecked(true);
    row->addWidget(m_aocb_record_position);
    // Clicks in a page pause the player; it resumes after a translation window.
    m_cb_auto_pause = Named(new QCheckBox(tr("Pause When Double Click"), panel), "m_cb_auto_pause");
    m_cb_auto_pause->setChecked(true);
    // The row is full on a small screen: the box takes the room left, never more.
    m_cb_auto_pause->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_cb_auto_pause->setToolTip(m_cb_auto_pause->text());
    row->addWidget(m_cb_auto_pause, 1);
    // Made checked and hidden; it is not put in the row.
    m_cb_auto_resume = Named(new QCheckBox(panel), "m_cb_auto_resume");
    m_cb_auto_resume->setChecked(true);
    m_cb_auto_resume->hide();
    // Hidden field holding the end position as text; the repeat in m_movie_playerPlaying reads it,
    // and text that is not a number counts as 0.
    m_ed_video_end_pos = Named(new QLineEdit(QStringLiteral("0"), panel), "m_ed_video_end_pos");
    m_ed_video_end_pos->hide();
    row->addStretch(1);

    // The position indicator over the range slider.
    m_tb_play_indicator = Named(new QSlider(Qt::Horizontal, panel), "m_tb_play_indicator");
    // A placeholder range until MediaLoaded sets the real one.
    m_tb_play_indicator->setRange(0, 1);
    // Tag is a guard: while it is 1 the slider is moved by code and m_tb_play_indicatorChange does
    // not seek the player; the learner's moves happen with it at 0.
    m_tb_play_indicator->setProperty("Tag", 0);
    connect(m_tb_play_indicator, &QSlider::valueChanged, this, &TMainForm::m_tb_play_indicatorChange);
    rows->addWidget(m_tb_play_indicator);
    m_sl_indicator = new RangeSlider(panel, QStringLiteral("m_sl_indicator"));
    m_sl_indicator->setToolTip(tr("Click here to play the audio from the recorded position"));
    // Placeholder range and end until MediaLoaded replaces them.
    m_sl_indicator->SetRange(0, 2);
    m_sl_indicator->SetPositionRight(2);
    m_sl_indicator->SetHintText([](int p) { return QString::fromStdString(sonorith::RangeHintText(p)); });
    connect(m_sl_indicator, &RangeSlider::Changed, this, &TMainForm::m_sl_indicatorChange);
    connect(m_sl_indicator, &RangeSlider::Clicked, this, &TMainForm::m_sl_indicatorClick);
    connect(m_sl_indicator, &RangeSlider::MousePressed, this, &TMainForm::m_sl_indicatorMouseDown);
    connect(m_sl_indicator, &RangeSlider::MouseReleased, this, &TMainForm::m_sl_indicatorMouseUp);
    rows->addWidget(m_sl_indicator);
    if (auto* layout = qobject_cast<QBoxLayout*>(page->layout())) {
        // The control panel goes straight below the splitter.
        layout->insertWidget(layout->indexOf(AdvSplitter2) + 1, panel);
        // The picture takes the room; the controls keep their height.
        layout->setStretchFactor(AdvSplitter2, 1);
        panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }

    // The menu bar holds the same action objects as the row and pop-ups, so a caption set by
    // ShowPlayingState shows everywhere at once.
    QMenu* menu = menuBar()->addMenu(tr("&Audio/Video"));
    menu->addAction(m_act_load_audio);
    menu->addAction(m_act_resume_pause_play);
    menu->addSeparator();
    menu->addAction(m_act_record_as_starting_pos);
    menu->addAction(m_act_record_as_ending_pos);
    menu->addAction(m_act_play_from_recorded_starting_pos);
    QMenu* speeds = menu->addMenu(tr("Play Speeds"));
    speeds->addActions(m_pm_play_speed->actions());
    // Window context: Ctrl+Space works anywhere in the main window, since the action was added to
    // the form.
    m_act_resume_pause_play->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Space));
    m_act_resume_pause_play->setShortcutContext(Qt::WindowShortcut);
}

// Adds the same action objects and start-move submenus the control row uses, so their captions
// stay in step, and ends with a separator before the caller's own items.
void TMainForm::AddMovieActions(QMenu* menu)
{
    // The player's actions where the learner clicks in a page or the movie.
    menu->addAction(m_act_resume_pause_play);
    menu->addAction(m_act_load_audio);
    menu->addSeparator();
    menu->addAction(m_act_record_as_starting_pos);
    menu->addAction(m_act_record_as_ending_pos);
    menu->addAction(m_act_play_from_recorded_starting_pos);
    // The move submenus are the direct child menus of m_pm_record_start_pos; the same menu objects
    // are added here, not copies.
    for (QMenu* moves : m_pm_record_start_pos->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly))
        menu->addMenu(moves);
    QMenu* speeds = menu->addMenu(tr("Play Speeds"));
    speeds->addActions(m_pm_play_speed->actions());
    menu->addSeparator();
}

// Returns false at once for a link that is no media, so the caller handles it another way; for
// media it returns true even though loading may still fail later, which MediaLoadFailed reports.
bool TMainForm::HandleMediaLink(const std::string& link, int startSeconds, sonorith::WebBrowser* from)
{
    const sonorith::MediaKind kind = sonorith::MediaLinkKind(link);
    if (kind == sonorith::MediaKind::None)
        return false;
    // Kept for MediaLoaded or MediaLoadFailed, which run when the player signals; from is the page
    // that gets the link back if the player cannot play it.
    m_pending_media_browser = from;
    m_pending_media_link = link;
    m_pending_media_start = startSeconds;
    m_pending_media_video = kind == sonorith::MediaKind::Video;
    // Checking Loading means a second request for media still loading waits for the player's
    // signal instead of finishing early.
    if (PlayerHolds(link) && !m_movie_player->Loading()) {
        // The same media again: it is not stopped or rewound before the new start is set.
        MediaLoaded();
        return true;
    }
    // The player is given the local path for the site's own media, so FileName later holds that
    // form.
    m_movie_player->Load(PlayerAddress(link));
    return true;
}

// Returns the link as given unless it is a sonorith: link whose file the local-site lookup finds,
// in which case the local path is returned.
QString TMainForm::PlayerAddress(const std::string& link)
{
    QString address = QString::fromStdString(link);
    // The local site's media (and those of the local copy of its pages) are
    // played from their folder.
    const QUrl url(address);
    if (url.scheme() == QLatin1String("sonorith")) {
        // The host links picks the links folder; any other host picks the site folder.
        const std::string folder = url.host() == QLatin1String("links") ? sonorith::WebBrowser::LinksFolder()
                                                                        : sonorith::WebBrowser::SiteFolder();
        std::string path;
        // The path is passed still percent-encoded, as it stands in the URL.
        if (sonorith::FindLocalSiteFile(folder, url.path(QUrl::FullyEncoded).toUtf8(), path)
            == sonorith::LocalSiteLookup::Found)
            address = QString::fromStdString(path);
    }
    return address;
}

bool TMainForm::PlayerHolds(const std::string& link) const
{
    // The player names what it plays by the address it was given, which for
    // the site's own media is a local path: compare in that form, or a site
    // video would count as someone else's media at every position update.
    const QString name = m_movie_player->FileName();
    // False when either name is empty, so no media and no player file never count as a match.
    return !link.empty() && !name.isEmpty() && name == PlayerAddress(link);
}

// Runs on the player's Loaded signal, or directly from HandleMediaLink when the player already
// holds the link; in both cases it reads the pending fields HandleMediaLink set.
void TMainForm::MediaLoaded()
{
    const std::string link = m_pending_media_link;
    const bool video = m_pending_media_video;
    m_pending_media_browser = nullptr;
    m_media_link = link;
    if (video) {
        // Blocked so that showing and selecting the page does not fire the tab widget's change
        // signals.
        QSignalBlocker block(m_pg_web_browsers);
        m_pg_web_browsers->setTabVisible(m_pg_web_browsers->indexOf(m_ts_studying_video), true);
        m_pg_web_browsers->setCurrentWidget(m_ts_studying_video);
    }
    m_movie_player->SetSoundVolume(0);
    // The new media starts at the speed marked in the menu.
    m_movie_player->ChangeTempo(SpeedToTempo());
    // RangeAfterLoad gives the slider maximum, the range end, the range start and the position to
    // seek to, from whether it is video, the duration and the asked start.
    const sonorith::MediaRange range
        = sonorith::RangeAfterLoad(video, m_movie_player->Duration(), m_pending_media_start);
    m_sl_indicator->SetRange(0, range.max);
    // Tag is 1 around setRange so a value clamped to the new range is not sent to the player as a
    // seek.
    m_tb_play_indicator->setProperty("Tag", 1);
    m_tb_play_indicator->setRange(0, range.max);
    m_tb_play_indicator->setProperty("Tag", 0);
    // The left goes to 0, the right to its place, then the left to its place, so the old left of
    // earlier media never meets the new right.
    m_sl_indicator->SetPositionLeft(0);
    m_sl_indicator->SetPositionRight(range.end);
    m_sl_indicator->SetPositionLeft(range.start);
    // Play had to load the media again: it goes on where it was paused.
    const bool resume = m_pending_resume_position >= 0 && m_pending_resume_link == link;
    const double start = resume ? m_pending_resume_position : range.seek;
    // The resume is used once and the pause position belonged to earlier media, so both are reset.
    m_pending_resume_position = -1;
    m_paused_position = 0;
    m_movie_player->SetPos(start);
    m_movie_player->Play();
    // Media just loaded starts from its beginning whatever position it was
    // given before it plays: the start is sought again once it plays.
    m_pending_seek = start > 0 ? start : -1;
    ShowPlayingState(true);
    m_media_loaded = true;
    m_current_media_file = link;
    LoadPositionsLrc(link);
    // A sound has no picture: its page shows the player's controls (and the
    // guide beside them), not an empty black picture.
    m_pl_movie_player->setVisible(m_movie_player->HasVideo());
    // The warning comes only for media with sound when no sound output is found.
    if (m_movie_player->HasAudio() && !MoviePlayer::SoundOutputAvailable())
        sonorith::ShowErrorBox(this,
            tr("\nThe sound of this media cannot be heard:\n%1\n\nNo sound output was found on this computer. "
               "Start its sound service (PulseAudio or PipeWire) or connect a sound device, then play it "
               "again.")
                .arg(QString::fromStdString(link)));
}

// Runs on the player's LoadFailed signal; the pending resume is dropped so it cannot apply to a
// later load.
void TMainForm::MediaLoadFailed(const QString& reason)
{
    m_pending_resume_position = -1;
    // Nothing changes: what was loaded stays loaded, with its bookmarks.
    const QPointer<sonorith::WebBrowser> browser = m_pending_media_browser;
    m_pending_media_browser = nullptr;
    const QString link = QString::fromStdString(m_pending_media_link);
    // With no page to send the link back to, the learner gets an error box.
    if (!browser) {
        sonorith::ShowErrorBox(this, tr("\nThe media could not be played:\n%1\n\n%2").arg(link, reason));
        return;
    }
    // Whether a link plays is known only once the player has tried it, after
    // the page's navigation was held back: the page gets the link again, as
    // it would have for any link the player does not take.
    m_media_link_for_browser = m_pending_media_link;
    // Remembering the link lets BrowserMediaLink pass this one navigation to the page instead of
    // handing it to the player again.
    browser->Navigate(link);
    sonorith::ShowInformationBox(
        this, tr("\nThe player could not play this link:\n%1\n\n%2\n\nThe page opens it instead.").arg(link, reason));
}

// Returns true when the player takes the link and the page's navigation is to be held back; false
// lets the page navigate.
bool TMainForm::BrowserMediaLink(sonorith::WebBrowser* sender, const std::string& text)
{
    const std::string link = sonorith::MediaCheckAddress(text);
    // Matches only once: the remembered link is cleared, so a later click on the same link goes to
    // the player again.
    if (!m_media_link_for_browser.empty() && link == m_media_link_for_browser) {
        m_media_link_for_browser.clear();
        return false;
    }
    // Also false for text that is no media, so the page opens it.
    return HandleMediaLink(link, 0, sender);
}

void TMainForm::ShowPlayingState(bool playing)
{
    m_sp_pause->setVisible(playing);
    m_sp_play->setVisible(!playing);
    m_act_resume_pause_play->setText(playing ? tr("Pause Play") : tr("Resume Play"));
}

std::string TMainForm::ChooseMediaFile()
{
    // A set m_choose_media_file replaces the dialog; a cancelled dialog gives an empty string.
    if (m_choose_media_file)
        return m_choose_media_file();
    return QFileDialog::getOpenFileName(this, tr("Open media file"), QString(),
        tr("All Support Format (*.mpg *.mpeg *.avi *.mp4 *.m4a *.wav *.mp3 *.mid *.wmv *.mov *.asf *.3gp);;"
           "MPEG and AVI video (*.mpg *.mpeg *.avi *.mp4);;Audio (*.wav *.mp3 *.m4a *.mid);;"
           "Windows Media (*.wmv);;QuickTime Video (*.mov *.asf *.3gp)"))
        .toStdString();
}

void TMainForm::m_sb_load_audio_fileClick()
{
    // Any exception from choosing or loading the file is dropped.
    try {
        const std::string name = ChooseMediaFile();
        if (!name.empty())
            m_real_player_open_dialogCanClose(name);
    } catch (...) {
    }
}

void TMainForm::m_real_player_open_dialogCanClose(const std::string& name)
{
    // False here means the name is no media kind HandleMediaLink knows; a load that fails later is
    // reported through MediaLoadFailed.
    if (!HandleMediaLink(name, 0))
        sonorith::ShowErrorBox(this,
            tr("\nThis file is not a sound or video the player knows:\n%1")
                .arg(QString::fromStdString(name)));
}

void TMainForm::m_sp_playClick()
{
    // With no file or a zero duration there is nothing to play, so the file dialog opens instead.
    if (m_movie_player->FileName().isEmpty() || m_movie_player->Duration() == 0) {
        m_sb_load_audio_fileClick();
        return;
    }
    if (!m_current_media_file.empty() && !PlayerHolds(m_current_media_file)) {
        // The player holds other media than the current one: that comes back,
        // at the whole second where it was paused.
        m_pending_resume_position = Trunc(m_paused_position);
        m_pending_resume_link = m_current_media_file;
        // MediaLoaded takes the pending resume over the start of 0 passed here: paused at 83.7 s,
        // the media comes back at 83 s.
        HandleMediaLink(m_current_media_file, 0);
        ShowPlayingState(true);
        return;
    }
    // Otherwise play goes on from the position saved at the last pause, which MediaLoaded resets
    // to 0 for new media.
    m_movie_player->SetPos(m_paused_position);
    m_movie_player->Play();
    ShowPlayingState(true);
}

void TMainForm::m_sp_pauseClick()
{
    // A name shorter than two characters counts as nothing loaded; PauseOrResumeMovie uses the
    // same test.
    if (m_movie_player->FileName().size() < 2)
        return;
    RestoreWordListPane();
    ShowPlayingState(false);
    // Saved before the bookmark check, so m_sp_playClick resumes here even when the pause ends
    // early.
    m_paused_position = m_movie_player->GetPos();
    const std::string text = sonorith::BookmarkText(m_paused_position);
    // A pause where a bookmark already is ends here: the player was paused there before.
    if (HasBookmark(text))
        return;
    if (m_aocb_record_position->isChecked())
        AddBookmark(text);
    m_movie_player->Pause();
}

void TMainForm::m_mi_resume_playClick()
{
    // The shown button tells the state: a shown pause button means playing, so it pauses; a shown
    // play button means paused, so it resumes.
    if (!m_sp_pause->isHidden())
        m_sp_pauseClick();
    else if (!m_sp_play->isHidden())
        m_sp_playClick();
    m_popup_menu_open = false;
}

void TMainForm::PauseOrResumeMovie()
{
    // Does nothing without a player or with no file loaded.
    if (m_movie_player && m_movie_player->FileName().size() >= 2)
        m_mi_resume_playClick();
}

void TMainForm::m_sb_record_realplay_beg_posClick()
{
    // With an empty range (left at or past right) the right first goes to the end of the media, so
    // the left has room to move.
    if (m_sl_indicator->PositionLeft() >= m_sl_indicator->PositionRight())
        m_sl_indicator->SetPositionRight(Trunc(m_movie_player->Duration()));
    m_sl_indicator->SetPositionLeft(Trunc(m_movie_player->GetPos()));
    // A kept length brings the end along and plays at once: length 10 with the player at 42.6 s
    // gives the range 42 to 52. With no kept length the range runs to the position slider's
    // maximum.
    if (m_range_length != 0) {
        m_sl_indicator->SetPositionRight(m_sl_indicator->PositionLeft() + m_range_length);
        m_sl_indicatorClick();
    } else {
        m_sl_indicator->SetPositionRight(m_tb_play_indicator->maximum());
    }
    // Recorded so m_sl_indicatorChange treats this left as the known start, not as a move.
    m_range_start = m_sl_indicator->PositionLeft();
    m_popup_menu_open = false;
}

void TMainForm::m_sb_record_realplay_end_posClick()
{
    m_cb_repeat->setChecked(false);
    // The last position from the Playing signal, in whole seconds, becomes both the hidden end
    // field and the range's right.
    m_ed_video_end_pos->setText(QString::number(m_play_position));
    // A start past the new end goes back to 0: start 70 with the end marked at 50 gives the range
    // 0 to 50.
    if (m_sl_indicator->PositionLeft() > m_play_position)
        m_sl_indicator->SetPositionLeft(0);
    m_sl_indicator->SetPositionRight(m_play_position);
}

void TMainForm::m_sb_realplay_playClick()
{
    // Without loaded media this opens the file dialog, except before the window's first
    // activation; the playing state is shown either way.
    if (!m_media_loaded) {
        if (!m_first_activation)
            m_sb_load_audio_fileClick();
    } else {
        m_movie_player->SetPos(m_sl_indicator->PositionLeft());
        m_movie_player->Play();
    }
    ShowPlayingState(true);
    m_popup_menu_open = false;
}

void TMainForm::m_sl_indicatorClick()
{
    if (m_movie_player->FileName().isEmpty() || m_movie_player->Duration() == 0) {
        m_sb_load_audio_fileClick();
        return;
    }
    // The range start is played from only when the right has not moved since the last mouse press;
    // after the end alone was dragged, play goes on from where the player is.
    m_play_from_range_start = m_sl_indicator->PositionRight() == m_range_end;
    if (m_play_from_range_start)
        m_movie_player->SetPos(m_sl_indicator->PositionLeft());
    m_movie_player->Play();
    ShowPlayingState(true);
}

void TMainForm::m_sl_indicatorMouseDown()
{
    // Both handles are recorded at each press so the release and the change handler can tell which
    // one moved.
    m_range_start = m_sl_indicator->PositionLeft();
    m_range_end = m_sl_indicator->PositionRight();
}

void TMainForm::m_sl_indicatorMouseUp()
{
    m_play_from_range_start = m_sl_indicator->PositionRight() == m_range_end;
}

void TMainForm::m_sl_indicatorChange()
{
    const int left = m_sl_indicator->PositionLeft();
    // A left moved away from the recorded start with a kept length brings the end along: start 30,
    // length 10, left dragged to 45 gives right 55. With a maximum of 50 the end stays where it
    // was. m_range_start is not updated here.
    if (m_range_length != 0 && left != m_range_start) {
        // The start moves and the kept length brings the end along, while it fits.
        if (left + m_range_length >= m_tb_play_indicator->maximum())
            return;
        m_sl_indicator->SetPositionRight(left + m_range_length);
        m_range_end = m_sl_indicator->PositionRight();
        return;
    }
    // The left still at the recorded start means the right moved, so its distance becomes the kept
    // length: start 30 with the right dragged to 48 gives 18. With no kept length, a moved left
    // changes nothing.
    if (left == m_range_start)
        m_range_length = m_sl_indicator->PositionRight() - left;
}

void TMainForm::AdjustStartPos(int seconds)
{
    m_sl_indicator->SetPositionLeft(m_sl_indicator->PositionLeft() + seconds);
    // The player follows the start at once, so the learner hears from the new start.
    m_movie_player->SetPos(m_sl_indicator->PositionLeft());
    m_popup_menu_open = false;
}

void TMainForm::m_tb_play_indicatorChange()
{
    // Only moves made while Tag is 0, that is by the learner, seek the player.
    if (m_tb_play_indicator->property("Tag").toInt() == 0)
        m_movie_player->SetPos(m_tb_play_indicator->value());
}

// Runs on each position report while the player plays, keeping the slider, the buttons, the range
// end and the repeat in step with the position.
void TMainForm::m_movie_playerPlaying(double position)
{
    // A pending seek from MediaLoaded is tried once: if the report is more than 0.25 s from it,
    // the player is sent there and this report is dropped. Seek 90 with a report at 0.1 gives
    // SetPos(90); a report at 90.1 goes on as usual.
    if (m_pending_seek >= 0) {
        const double seek = m_pending_seek;
        m_pending_seek = -1;
        if (std::abs(position - seek) > 0.25) {
            m_movie_player->SetPos(seek);
            return;
        }
    }
    try {
        m_play_position = Trunc(position);
        // Skipped while code is already moving the slider; Tag 1 keeps this setValue from coming
        // back as a seek.
        if (m_tb_play_indicator->property("Tag").toInt() == 0) {
            m_tb_play_indicator->setProperty("Tag", 1);
            m_tb_play_indicator->setValue(m_play_position);
            m_tb_play_indicator->setProperty("Tag", 0);
        }
        // A still-shown play button is swapped for pause since the player plays; if the player
        // holds other media than the current file, the paused state is shown instead.
        if (!m_sp_play->isHidden())
            ShowPlayingState(true);
        if (!PlayerHolds(m_current_media_file))
            ShowPlayingState(false);
        const double now = m_movie_player->GetPos();
        // Reaching the range's right ends in a pause, with its bookmark.
        if (m_sl_indicator->PositionRight() <= now)
            m_sp_pauseClick();
        // At the end of the media the play button comes back; a position of 0 never counts as the
        // end.
        if (now != 0 && now >= m_movie_player->Duration())
            ShowPlayingState(false);
        bool number = false;
        // Text that is not a number counts as 0, so with repeat on any position past 0 starts it.
        const int end = m_ed_video_end_pos->text().toInt(&number);
        // m_repeat_pending keeps the reports that arrive during the wait from starting more
        // timers; after one second the range plays again from its start.
        if (m_cb_repeat->isChecked() && (number ? end : 0) < m_play_position && !m_repeat_pending) {
            // The wait before the repeat lets the learner hear the end.
            m_repeat_pending = true;
            QTimer::singleShot(1000, this, [this] {
                m_repeat_pending = false;
                m_sb_realplay_playClick();
            });
        }
    } catch (...) {
        sonorith::ShowErrorBox(this, tr("Playing error"), QStringLiteral("error"));
    }
}

void TMainForm::m_sb_full_screen2Click()
{
    m_movie_player->ShowFullScreen(true);
}

void TMainForm::AdvSplitter2Moved()
{
    // The player's control is sized to the panel holding it.
    m_movie_player->ResizeControl(m_pl_movie_player->width(), m_pl_movie_player->height());
}

// ---- speeds ----

int TMainForm::SpeedToTempo() const
{
    // Finds the speed action carrying the mark image and gives its step's tempo; with no action
    // marked it returns 0.
    for (const SpeedAction& s : kSpeedActions)
        if (auto* a = findChild<QAction*>(QString::fromLatin1(s.name));
            a && ActionImage(a) == m_mark_image_index)
            return sonorith::SpeedStepTempo(s.step);
    return 0;
}

// A null sender, or one without a speedStep property, leaves the step at 0 and sets no mark here.
void TMainForm::SetPlaySpeeds(QObject* sender)
{
    auto* action = qobject_cast<QAction*>(sender);
    // The list pop-up's own items choose a speed but leave the button's state alone.
    const bool isSpeedAction = action && action->property("speedStep").isValid()
        && !action->property("listSpeedItem").toBool();
    if (isSpeedAction) {
        m_btn_play_speed->setText(action->text());
        m_btn_play_speed->setChecked(true);
    }
    MarkActionGroup(3, false);
    int step = 0;
    if (sender && sender->property("speedStep").isValid()) {
        step = sender->property("speedStep").toInt();
        // The mark and the caption go to the table's action for the step, not to the sender, so a
        // list pop-up item carrying speedStep marks the menu entry of its speed.
        QAction* marked = SpeedActionOf(this, step);
        SetActionImage(marked, m_mark_image_index);
        m_btn_play_speed->setText(marked->text());
    }
    // The position is kept in whole seconds across the tempo change: at 61.8 s play goes on from
    // 61 s.
    const int p = Trunc(m_movie_player->GetPos());
    m_movie_player->ChangeTempo(sonorith::SpeedStepTempo(step));
    m_movie_player->SetPos(p);
    m_popup_menu_open = false;
}

// Marks the action for the given tempo without changing the player's tempo or the button;
// SpeedStepOfTempo must give a step among the table's.
void TMainForm::SetPlaySpeed(int tempo)
{
    MarkActionGroup(3, false);
    const int step = sonorith::SpeedStepOfTempo(tempo);
    SetActionImage(SpeedActionOf(this, step), m_mark_image_index);
}

void TMainForm::m_btn_play_speedClick()
{
    // The click has already toggled the button: checking it does nothing here, unchecking it
    // returns to normal speed.
    if (m_btn_play_speed->isChecked())
        return;
    SetPlaySpeeds(findChild<QAction*>(QStringLiteral("m_act_normal")));
    // SetPlaySpeeds checks the button again for a speed action, so it is unchecked afterwards; an
    // unchecked button goes with normal speed.
    m_btn_play_speed->setChecked(false);
}

void TMainForm::AdvToolButton5Click()
{
    // One step faster than the marked speed; the step NextSpeedStep gives must be among the
    // table's for SpeedActionOf.
    const int step = sonorith::NextSpeedStep(SpeedToTempo(), +1);
    SetPlaySpeeds(SpeedActionOf(this, step));
}

void TMainForm::AdvToolButton10Click()
{
    // One step slower than the marked speed, under the same rule for the step.
    const int step = sonorith::NextSpeedStep(SpeedToTempo(), -1);
    SetPlaySpeeds(SpeedActionOf(this, step));
}
