#include "gui/widgets/MoviePlayer.h"

#include "gui/widgets/VideoView.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QEvent>
#include <QKeyEvent>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QVideoSink>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Web addresses and files only: a page cannot make the player open a
// script, data or other address.
QUrl MediaUrl(const QString& link)
{
    const QUrl url(link);
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")
        || scheme == QLatin1String("file"))
        return url;
    // A drive-less path has no scheme; anything else with one is refused.
    if (scheme.isEmpty() || link.startsWith(QLatin1Char('/')))
        return QUrl::fromLocalFile(link);
    return {};
}

} // namespace

MoviePlayer::MoviePlayer(QWidget* parent, const QString& name)
    : QWidget(parent)
{
    setObjectName(name);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_load_timer = new QTimer(this);
    m_load_timer->setSingleShot(true);
    connect(m_load_timer, &QTimer::timeout, this,
        [this] { CandidateFailed(tr("The media did not load in time.")); });
}

MoviePlayer::~MoviePlayer()
{
    // The sound output goes while its player still exists: an output that
    // outlives the player it was attached to reaches back into it when it
    // goes.
    DropCandidate();
    delete m_audio;
    if (m_player)
        m_player->setVideoOutput(nullptr);
    delete m_player;
}

void MoviePlayer::SetUpMedia()
{
    if (m_player)
        return;
    m_video = new VideoView(this);
    m_video->installEventFilter(this);
    layout()->addWidget(m_video);
    m_audio = new QAudioOutput(this);
    ApplyVolume();
    m_player = new QMediaPlayer(this);
    Attach(m_player);
}

void MoviePlayer::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    SetUpMedia();
}

void MoviePlayer::Attach(QMediaPlayer* player)
{
    player->setVideoOutput(m_video->videoSink());
    // The player's own (silent) output is let go first: replacing it in one
    // step leaves the player believing it has no output while the new one
    // still points at it.
    player->setAudioOutput(nullptr);
    player->setAudioOutput(m_audio);
    player->setPlaybackRate(PlaybackRate());
    // Queued: GStreamer reports the position at once when it is asked for it
    // or paused, and the Playing event must not run inside the handler that
    // asked; by the time it runs the media may have been paused.
    connect(player, &QMediaPlayer::errorOccurred, this, [this, player](QMediaPlayer::Error, const QString& text) {
        if (player == m_player)
            emit PlayFailed(text);
    });
    connect(
        player, &QMediaPlayer::positionChanged, this,
        [this, player](qint64 ms) {
            if (player == m_player && player->playbackState() == QMediaPlayer::PlayingState)
                emit Playing(ms / 1000.0);
        },
        Qt::QueuedConnection);
}

void MoviePlayer::Load(const QString& link)
{
    SetUpMedia();
    DropCandidate();
    const QUrl url = MediaUrl(link);
    if (!url.isValid() || url.isEmpty()) {
        // Said after the caller has returned, as every other outcome is.
        QTimer::singleShot(0, this, [this] { emit LoadFailed(tr("This address cannot be played.")); });
        return;
    }
    m_candidate_name = link;
    // Outputs of its own, silent and unseen: the new media must not disturb
    // what plays now, and GStreamer calls media without a sink for each of
    // its streams broken ("Internal data stream error").
    m_candidate = new QMediaPlayer(this);
    auto* silent = new QAudioOutput(m_candidate);
    silent->setMuted(true);
    m_candidate->setAudioOutput(silent);
    m_candidate->setVideoOutput(new QVideoSink(m_candidate));
    connect(m_candidate, &QMediaPlayer::mediaStatusChanged, this, &MoviePlayer::CandidateStatus);
    connect(m_candidate, &QMediaPlayer::durationChanged, this, &MoviePlayer::CandidateStatus);
    connect(m_candidate, &QMediaPlayer::errorOccurred, this,
        [this](QMediaPlayer::Error, const QString& text) { CandidateFailed(text); });
    m_load_timer->start(m_load_timeout);
    m_candidate->setSource(url);
}

void MoviePlayer::CandidateStatus()
{
    if (!m_candidate)
        return;
    switch (m_candidate->mediaStatus()) {
    case QMediaPlayer::InvalidMedia:
        CandidateFailed(m_candidate->errorString());
        return;
    case QMediaPlayer::LoadedMedia:
    case QMediaPlayer::BufferedMedia:
    case QMediaPlayer::BufferingMedia:
        // Some streams tell their length a moment after they have loaded.
        if (m_candidate->duration() > 0)
            TakeCandidate();
        return;
    default:
        return;
    }
}

void MoviePlayer::CandidateFailed(const QString& reason)
{
    if (!m_candidate)
        return;
    DropCandidate();
    emit LoadFailed(reason.isEmpty() ? tr("The file is missing or is not a sound or video.") : reason);
}

void MoviePlayer::TakeCandidate()
{
    m_load_timer->stop();
    QMediaPlayer* old = m_player;
    m_player = m_candidate;
    m_candidate = nullptr;
    disconnect(m_player, nullptr, this, nullptr);
    old->stop();
    old->setVideoOutput(nullptr);
    old->setAudioOutput(nullptr);
    old->deleteLater();
    Attach(m_player);
    m_file_name = m_candidate_name;
    emit Loaded();
}

void MoviePlayer::DropCandidate()
{
    m_load_timer->stop();
    if (!m_candidate)
        return;
    disconnect(m_candidate, nullptr, this, nullptr);
    m_candidate->stop();
    m_candidate->setAudioOutput(nullptr);
    m_candidate->setVideoOutput(nullptr);
    m_candidate->deleteLater();
    m_candidate = nullptr;
}

double MoviePlayer::Duration() const
{
    return m_file_name.isEmpty() ? 0.0 : m_player->duration() / 1000.0;
}

bool MoviePlayer::HasVideo() const { return !m_file_name.isEmpty() && m_player->hasVideo(); }

bool MoviePlayer::HasAudio() const { return !m_file_name.isEmpty() && m_player->hasAudio(); }

namespace {
std::function<bool()>& SoundOutputCheck()
{
    static std::function<bool()> check;
    return check;
}
} // namespace

bool MoviePlayer::SoundOutputAvailable()
{
    return SoundOutputCheck() ? SoundOutputCheck()() : !QMediaDevices::audioOutputs().isEmpty();
}

void MoviePlayer::SetSoundOutputCheck(std::function<bool()> check) { SoundOutputCheck() = std::move(check); }

void MoviePlayer::Play()
{
    if (!m_file_name.isEmpty())
        m_player->play();
}

void MoviePlayer::Pause()
{
    if (!m_file_name.isEmpty())
        m_player->pause();
}

void MoviePlayer::Stop()
{
    if (!m_file_name.isEmpty())
        m_player->stop();
}

bool MoviePlayer::IsPlaying() const
{
    return m_player && m_player->playbackState() == QMediaPlayer::PlayingState;
}

void MoviePlayer::SetPos(double seconds)
{
    if (m_file_name.isEmpty())
        return;
    m_player->setPosition(static_cast<qint64>(std::llround(std::max(0.0, seconds) * 1000.0)));
}

double MoviePlayer::GetPos() const
{
    return m_file_name.isEmpty() ? 0.0 : m_player->position() / 1000.0;
}

void MoviePlayer::ChangeTempo(int tempo)
{
    m_tempo = std::clamp(tempo, -40, 40);
    if (m_player)
        m_player->setPlaybackRate(PlaybackRate());
}

double MoviePlayer::PlaybackRate() const
{
    return 1.0 + m_tempo / 100.0;
}

void MoviePlayer::SetSoundVolume(int hundredthsOfDecibel)
{
    m_volume = std::clamp(hundredthsOfDecibel, -10000, 0);
    ApplyVolume();
}

void MoviePlayer::ApplyVolume()
{
    // -10000 is meant as silence, not as a very quiet sound.
    if (m_audio)
        m_audio->setVolume(m_volume <= -10000 ? 0.0f : static_cast<float>(std::pow(10.0, m_volume / 2000.0)));
}

void MoviePlayer::ResizeControl(int width, int height)
{
    resize(std::max(0, width), std::max(0, height));
}

void MoviePlayer::ShowFullScreen(bool on)
{
    SetUpMedia();
    m_video->setFullScreen(on);
}

bool MoviePlayer::IsFullScreen() const
{
    return m_video && m_video->isFullScreen();
}

bool MoviePlayer::eventFilter(QObject* watched, QEvent* event)
{
    if (m_video && watched == m_video && m_video->isFullScreen()) {
        const bool escape
            = event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
        if (escape || event->type() == QEvent::MouseButtonDblClick) {
            m_video->setFullScreen(false);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
