#include "gui/widgets/WaveView.h"

#include "core/audio/WaveData.h"
#include "core/audio/WaveMath.h"
#include "core/audio/WaveParts.h"
#include "core/audio/WaveTempo.h"
#include "core/platform/SoundPlayer.h"
#include "gui/Color.h"

#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <atomic>
#include <thread>

using sonorith::Peak;
using sonorith::WaveSound;

// What the loading thread hands to the view: the sound first, then its
// analysis. Never changed once handed over.
struct WaveView::Loaded {
    std::uint64_t generation = 0;
    std::shared_ptr<const WaveSound> sound; // null when the file could not be read
    std::vector<Peak> blocks;
    sonorith::PartPositions parts;
};

namespace {

// Sounds up to this many samples (about five seconds of 48 kHz stereo) are
// read and analysed on the window's thread: well under a millisecond from
// the page cache, a small fraction of a frame.
constexpr std::int64_t kReadAtOnceSamples = 48000 * 2 * 5;

enum class Stage {
    Idle,
    Reading, // accepted, samples not yet here
    Analysing, // analysis start reported, stop not yet
};

} // namespace

struct WaveView::Impl {
    std::shared_ptr<sonorith::SoundPlayer> player;
    Settings settings;

    QString path;
    std::shared_ptr<const WaveSound> sound;
    std::vector<Peak> blocks;
    sonorith::PartPositions parts;
    bool partsKnown = false;

    std::thread worker;
    std::shared_ptr<std::atomic<bool>> cancel;
    std::uint64_t generation = 0;
    Stage stage = Stage::Idle;
    // An analysis that arrived while the loading-done handlers still ran.
    std::shared_ptr<const Loaded> earlyAnalysis;

    std::int64_t cursor = 0;
    std::int64_t selectBegin = 0;
    std::int64_t selectEnd = 0;
    std::int64_t dragAnchor = -1;

    QTimer poll;
    bool playing = false;
    std::int64_t playFrom = 0;
    std::int64_t playFrames = 0;
    std::int64_t playhead = -1;
    std::uint64_t playSound = 0; // the player's number of the view's sound

    // Peaks of the pixel columns, kept until the sound or the width changes.
    std::vector<Peak> columns;
    int columnsWidth = -1;
    const WaveSound* columnsSound = nullptr;

    std::int64_t Frames() const { return sound ? sound->Frames() : 0; }
    void SetSound(std::shared_ptr<const WaveSound> s)
    {
        sound = std::move(s);
        columnsSound = nullptr;
        const std::int64_t frames = Frames();
        cursor = std::min(cursor, frames);
        selectBegin = std::min(selectBegin, frames);
        selectEnd = std::min(selectEnd, frames);
    }
};

WaveView::WaveView(QWidget* parent, const QString& name)
    : QWidget(parent)
    , m(std::make_unique<Impl>())
{
    setObjectName(name);
    setCursor(Qt::IBeamCursor);
    m->poll.setInterval(20);
    connect(&m->poll, &QTimer::timeout, this, &WaveView::PollPlayback);
}

WaveView::~WaveView()
{
    CancelLoad(false);
    if (m->playing && m->player && m->player->CurrentSound() == m->playSound)
        m->player->Stop();
}

void WaveView::SetPlayer(std::shared_ptr<sonorith::SoundPlayer> player)
{
    m->player = std::move(player);
}
bool WaveView::InitEditor()
{
    return true;
}
void WaveView::SetLoadingMode(int) { }

void WaveView::CancelLoad(bool report)
{
    if (m->cancel)
        m->cancel->store(true);
    if (m->worker.joinable())
        m->worker.join();
    m->cancel.reset();
    m->earlyAnalysis.reset();
    // Whatever the thread handed over and is still queued is stale now.
    ++m->generation;
    const bool analysing = m->stage == Stage::Analysing;
    m->stage = Stage::Idle;
    if (analysing && report)
        emit WaveAnalysisStop();
}

int WaveView::LoadSound(const QString& path)
{
    sonorith::WaveHeader header;
    const std::string file = QFile::encodeName(path).toStdString();
    const sonorith::WaveReadResult check = sonorith::ReadWaveHeader(file, header);
    if (check != sonorith::WaveReadResult::Ok)
        return check == sonorith::WaveReadResult::Empty ? 2 : 1;

    CancelLoad(true);
    StopSound();
    m->path = path;
    m->SetSound(nullptr);
    m->blocks.clear();
    m->partsKnown = false;
    m->cursor = m->selectBegin = m->selectEnd = 0;
    m->stage = Stage::Reading;
    const std::uint64_t generation = m->generation;
    update();

    if (header.frames * header.channels <= kReadAtOnceSamples) {
        // A short sound is read and analysed at once, here: that costs less
        // than handing it over from a thread and drawing it half-done. Its
        // events still come after this call, from one queued call.
        auto loaded = std::make_shared<Loaded>();
        loaded->generation = generation;
        auto read = std::make_shared<WaveSound>();
        if (sonorith::ReadWave(file, *read) == sonorith::WaveReadResult::Ok)
            loaded->sound = std::move(read);
        auto analysed = std::make_shared<Loaded>(*loaded);
        if (analysed->sound) {
            analysed->blocks = sonorith::BlockPeaks(*analysed->sound);
            analysed->parts = sonorith::FindPartPositions(*analysed->sound);
        }
        QMetaObject::invokeMethod(
            this,
            [this, loaded, analysed] {
                if (loaded->generation != m->generation)
                    return;
                // Reported once its start is, as a thread's analysis is.
                m->earlyAnalysis = analysed;
                OnRead(loaded);
            },
            Qt::QueuedConnection);
        return 0;
    }

    // A longer one is read and analysed on a thread of its own: it never
    // holds up the window. Results come back as queued calls; the view joins
    // the thread before it goes, so they always find it.
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    m->cancel = cancel;
    m->worker = std::thread([this, file, generation, cancel] {
        auto read = std::make_shared<WaveSound>();
        const sonorith::WaveReadResult result = sonorith::ReadWave(file, *read, cancel.get());
        if (result == sonorith::WaveReadResult::Cancelled)
            return;
        auto loaded = std::make_shared<Loaded>();
        loaded->generation = generation;
        if (result == sonorith::WaveReadResult::Ok)
            loaded->sound = read;
        QMetaObject::invokeMethod(
            this, [this, loaded] { OnRead(loaded); }, Qt::QueuedConnection);

        auto analysed = std::make_shared<Loaded>(*loaded);
        if (analysed->sound) {
            analysed->blocks = sonorith::BlockPeaks(*analysed->sound);
            if (cancel->load())
                return;
            analysed->parts = sonorith::FindPartPositions(*analysed->sound);
        }
        if (cancel->load())
            return;
        QMetaObject::invokeMethod(
            this, [this, analysed] { OnAnalysed(analysed); }, Qt::QueuedConnection);
    });
    return 0;
}

void WaveView::OnRead(std::shared_ptr<const Loaded> loaded)
{
    if (loaded->generation != m->generation || m->stage != Stage::Reading)
        return;
    m->SetSound(loaded->sound);
    update();
    const std::uint64_t generation = m->generation;
    emit SoundLoadingDone();
    // A handler may have loaded another sound or closed this one.
    if (generation != m->generation)
        return;
    m->stage = Stage::Analysing;
    emit WaveAnalysisStart();
    if (generation != m->generation)
        return;
    if (m->earlyAnalysis) {
        auto analysis = std::move(m->earlyAnalysis);
        OnAnalysed(analysis);
    }
}

void WaveView::OnAnalysed(std::shared_ptr<const Loaded> loaded)
{
    if (loaded->generation != m->generation)
        return;
    if (m->stage != Stage::Analysing) {
        // The loading-done handlers still run (a message box, say): the
        // analysis is reported after its start.
        m->earlyAnalysis = loaded;
        return;
    }
    if (m->worker.joinable())
        m->worker.join(); // it has handed over its last result
    m->cancel.reset();
    // A tempo change in the loading-done handlers made a new sound, analysed
    // on the spot; this analysis is of the sound as read.
    if (loaded->sound && loaded->sound == m->sound) {
        m->blocks = loaded->blocks;
        m->parts = loaded->parts;
        m->partsKnown = true;
        m->columnsSound = nullptr;
    }
    m->stage = Stage::Idle;
    update();
    const std::uint64_t generation = m->generation;
    emit WaveAnalysisStop();
    if (generation != m->generation)
        return;
    emit WaveAnalysisDone();
}

void WaveView::LoadSoundCancel()
{
    CancelLoad(true);
}

void WaveView::CloseSound()
{
    CancelLoad(true);
    StopSound();
    m->path.clear();
    m->SetSound(nullptr);
    m->blocks.clear();
    m->partsKnown = false;
    m->cursor = m->selectBegin = m->selectEnd = 0;
    update();
}

void WaveView::StopSound()
{
    // The player is shared: only the view's own sound is stopped.
    if (!m->playing)
        return;
    m->playing = false;
    m->poll.stop();
    m->playhead = -1;
    if (m->player && m->player->CurrentSound() == m->playSound)
        m->player->Stop();
    update();
    emit SoundPlaybackStopped();
}

void WaveView::PauseSound()
{
    if (!m->playing)
        return;
    const bool own = m->player && m->player->CurrentSound() == m->playSound;
    const std::int64_t at = m->playFrom + (own ? m->player->PlayedFrames() : 0);
    m->playing = false;
    m->poll.stop();
    m->playhead = -1;
    if (own)
        m->player->Stop();
    m->cursor = std::min(at, m->Frames());
    update();
    emit SoundPlaybackPaused();
}

bool WaveView::IsLoaded() const
{
    return m->sound != nullptr;
}
bool WaveView::IsLoading() const
{
    return m->stage != Stage::Idle;
}
QString WaveView::SoundPath() const
{
    return m->path;
}
std::int64_t WaveView::GetSoundDuration() const
{
    return m->Frames();
}
int WaveView::SampleRate() const
{
    return m->sound ? m->sound->rate : 0;
}
bool WaveView::IsPlaying() const
{
    return m->playing;
}

void WaveView::PlaySoundRange(std::int64_t from, std::int64_t to)
{
    const std::int64_t frames = m->Frames();
    from = std::clamp<std::int64_t>(from, 0, frames);
    to = std::clamp<std::int64_t>(to, 0, frames);
    if (from >= to)
        return;
    if (!m->player)
        m->player = std::make_shared<sonorith::SoundPlayer>();
    const WaveSound& sound = *m->sound;
    if (!m->player->PlaySamples(sound.samples.data() + from * sound.channels, to - from, sound.rate,
            sound.channels, &m->playSound))
        return;
    m->playing = true;
    m->playFrom = from;
    m->playFrames = to - from;
    m->playhead = from;
    m->poll.start();
    emit SoundPlaybackPlaying();
}

void WaveView::PollPlayback()
{
    if (!m->playing || !m->player) {
        m->poll.stop();
        return;
    }
    // Another sound on the shared player (a word) cut the view's.
    const bool cut = m->player->CurrentSound() != m->playSound;
    const std::int64_t played = cut ? 0 : m->player->PlayedFrames();
    if (!cut && m->player->IsPlaying()) {
        m->playhead = m->playFrom + played;
        update();
        return;
    }
    m->playing = false;
    m->poll.stop();
    m->playhead = -1;
    update();
    // Played out, or cut by another sound on the shared player.
    if (played >= m->playFrames)
        emit SoundPlaybackDone();
    else
        emit SoundPlaybackStopped();
}

void WaveView::GetPartPositions(std::int64_t& a, std::int64_t& b, std::int64_t& c) const
{
    const std::int64_t frames = m->Frames();
    if (m->partsKnown) {
        a = m->parts.start;
        b = m->parts.first;
        c = m->parts.second;
        return;
    }
    a = 0;
    b = frames / 3;
    c = frames * 2 / 3;
}

void WaveView::ChangeTempo(std::int64_t from, std::int64_t to, float percent)
{
    if (!m->sound)
        return;
    auto changed = std::make_shared<WaveSound>(*m->sound);
    if (!sonorith::ChangeTempo(*changed, from, to, percent))
        return;
    m->blocks = sonorith::BlockPeaks(*changed);
    m->parts = sonorith::FindPartPositions(*changed);
    m->partsKnown = true;
    m->SetSound(std::move(changed));
    update();
}

void WaveView::Redraw()
{
    update();
}

WaveView::Settings WaveView::GetSettings() const
{
    return m->settings;
}

void WaveView::SetSettings(const Settings& settings)
{
    m->settings = settings;
    update();
}

std::int64_t WaveView::CursorPos() const
{
    return m->cursor;
}
std::int64_t WaveView::SelectBegin() const
{
    return m->selectBegin;
}
std::int64_t WaveView::SelectEnd() const
{
    return m->selectEnd;
}
std::int64_t WaveView::ViewEnd() const
{
    return m->Frames();
}

std::int64_t WaveView::PositionAt(int x) const
{
    return sonorith::PixelToPosition(x, width(), m->Frames());
}

void WaveView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m->sound)
        return QWidget::mousePressEvent(event);
    m->dragAnchor = PositionAt(event->position().toPoint().x());
    m->cursor = m->dragAnchor;
    m->selectBegin = m->selectEnd = 0;
    update();
}

void WaveView::mouseMoveEvent(QMouseEvent* event)
{
    if (m->dragAnchor < 0 || !(event->buttons() & Qt::LeftButton))
        return QWidget::mouseMoveEvent(event);
    const std::int64_t at = PositionAt(event->position().toPoint().x());
    m->selectBegin = std::min(at, m->dragAnchor);
    m->selectEnd = std::max(at, m->dragAnchor);
    // The cursor stands at the start of a selection, whichever way it was dragged.
    m->cursor = m->selectBegin;
    update();
}

void WaveView::mouseReleaseEvent(QMouseEvent* event)
{
    if (m->dragAnchor < 0 || event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    m->dragAnchor = -1;
    emit ChangeMouse();
}

void WaveView::paintEvent(QPaintEvent*)
{
    using sonorith::bgr;
    QPainter painter(this);
    const Settings& s = m->settings;
    const QRect area = rect();
    painter.fillRect(area, bgr(s.background));
    painter.setPen(bgr(s.frame));
    painter.drawRect(area.adjusted(0, 0, -1, -1));
    const int w = area.width();
    const int mid = area.height() / 2;
    const double half = std::max(1, area.height() / 2 - 4);

    const std::int64_t frames = m->Frames();
    if (!m->sound) {
        painter.setPen(bgr(s.axis));
        painter.drawLine(0, mid, w, mid);
        const QString text = m->stage == Stage::Reading ? tr("Loading %1…").arg(QFileInfo(m->path).fileName())
                                                        : tr("No sound loaded");
        painter.setPen(bgr(s.text));
        painter.drawText(area.adjusted(8, 6, -8, -6), Qt::AlignLeft | Qt::AlignTop, text);
        return;
    }

    if (m->selectEnd > 0 && m->selectEnd != m->selectBegin) {
        const int x0 = sonorith::PositionToPixel(m->selectBegin, w, frames);
        const int x1 = sonorith::PositionToPixel(m->selectEnd, w, frames);
        painter.fillRect(QRect(x0, 0, std::max(1, x1 - x0), area.height()), bgr(s.selection));
    }

    // Column peaks come from the block summary the loading thread made; a
    // long sound is never gone over on this thread. Until the summary is in,
    // only a short sound is drawn from its samples.
    painter.setPen(bgr(s.axis));
    painter.drawLine(0, mid, w, mid);
    if (m->blocks.empty() && frames > std::int64_t(w) * sonorith::kPeakBlockFrames) {
        painter.setPen(bgr(s.text));
        painter.drawText(area.adjusted(8, 6, -8, -6), Qt::AlignLeft | Qt::AlignTop, tr("Analysing…"));
        return;
    }
    if (m->columnsSound != m->sound.get() || m->columnsWidth != w) {
        m->columns = sonorith::ColumnPeaks(*m->sound, m->blocks, w);
        m->columnsSound = m->sound.get();
        m->columnsWidth = w;
    }
    // One filled column per pixel: the painter's fastest path.
    QVector<QRect> bars;
    bars.reserve(qsizetype(m->columns.size()));
    for (int x = 0; x < int(m->columns.size()); ++x) {
        const int top = mid - int(m->columns[std::size_t(x)].high / 32768.0 * half);
        const int bottom = mid - int(m->columns[std::size_t(x)].low / 32768.0 * half);
        bars.append(QRect(x, top, 1, bottom - top + 1));
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(bgr(s.wave));
    painter.drawRects(bars);
    painter.setBrush(Qt::NoBrush);

    painter.setPen(bgr(s.cursor));
    const int cursorX = std::min(w - 1, sonorith::PositionToPixel(m->cursor, w, frames));
    painter.drawLine(cursorX, 0, cursorX, area.height());
    if (m->playhead >= 0) {
        const int x = std::min(w - 1, sonorith::PositionToPixel(m->playhead, w, frames));
        painter.setPen(QPen(bgr(s.cursor), 2));
        painter.drawLine(x, 0, x, area.height());
    }

    // The length, in the corner, as a learner reads it.
    const double seconds = m->sound->rate > 0 ? double(frames) / m->sound->rate : 0.0;
    painter.setPen(bgr(s.text));
    painter.drawText(
        area.adjusted(8, 4, -8, -4), Qt::AlignRight | Qt::AlignTop, tr("%1 s").arg(seconds, 0, 'f', 2));
}
