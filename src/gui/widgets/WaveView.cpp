#include "gui/widgets/WaveView.h"

#include "core/platform/SoundPlayer.h"

#include <QPainter>
#include <QTimer>

// A first form of the view: it takes loads and reports their events, but
// neither reads nor draws nor plays the sound yet.
struct WaveView::Impl {
    std::shared_ptr<sonorith::SoundPlayer> player;
    QString path;
    bool loaded = false;
};

WaveView::WaveView(QWidget* parent, const QString& name)
    : QWidget(parent)
    , m(std::make_unique<Impl>())
{
    setObjectName(name);
}

WaveView::~WaveView() = default;

void WaveView::SetPlayer(std::shared_ptr<sonorith::SoundPlayer> player) { m->player = std::move(player); }
bool WaveView::InitEditor() { return true; }
void WaveView::SetLoadingMode(int) { }

int WaveView::LoadSound(const QString& path)
{
    m->path = path;
    m->loaded = true;
    QTimer::singleShot(0, this, [this] {
        emit SoundLoadingDone();
        emit WaveAnalysisStart();
        emit WaveAnalysisStop();
        emit WaveAnalysisDone();
    });
    return 0;
}

void WaveView::LoadSoundCancel() { }
void WaveView::CloseSound()
{
    m->path.clear();
    m->loaded = false;
}
void WaveView::StopSound() { }
void WaveView::PauseSound() { }
bool WaveView::IsLoaded() const { return m->loaded; }
QString WaveView::SoundPath() const { return m->path; }
std::int64_t WaveView::GetSoundDuration() const { return 0; }
void WaveView::PlaySoundRange(std::int64_t, std::int64_t) { }
void WaveView::GetPartPositions(std::int64_t& a, std::int64_t& b, std::int64_t& c) const { a = b = c = 0; }
void WaveView::ChangeTempo(std::int64_t, std::int64_t, float) { }
void WaveView::Redraw() { update(); }

void WaveView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
}
