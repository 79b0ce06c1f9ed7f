#pragma once

#include "core/platform/Bgr.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>

namespace sonorith {
class SoundPlayer;
}

// A sound editor view: loads a WAV file (a long one in the background, a
// short one at once, its events still after the call), draws its waveform,
// plays it whole or by ranges and changes its tempo in place.
// Positions are frames of the loaded sound (a frame is one sample of every
// channel).
//
// An accepted load is always followed, in this order, by SoundLoadingDone,
// WaveAnalysisStart, WaveAnalysisStop and WaveAnalysisDone; analysis start
// and stop always come in pairs. A load that is cancelled or replaced by
// another delivers no further event (an analysis already started is stopped
// at once). A file that turns out unreadable after it was accepted ends its
// events with no sound loaded. Playing reports SoundPlaybackPlaying, then one
// of SoundPlaybackDone, SoundPlaybackPaused or SoundPlaybackStopped.
//
// The learner sets a cursor with a click and selects a range by dragging;
// both are reported by ChangeMouse.
class WaveView : public QWidget {
    Q_OBJECT
public:
    // The view's colours (0x00BBGGRR values, as the settings files keep them).
    struct Settings {
        sonorith::Bgr wave = 0xFF8000;
        sonorith::Bgr background = 0xFFFFFF;
        sonorith::Bgr cursor = 0xFF0000;
        sonorith::Bgr axis = 0x800000;
        sonorith::Bgr selection = 0xFFEFE3;
        sonorith::Bgr text = 0x800000;
        sonorith::Bgr frame = 0xF6DDC9;
    };

    explicit WaveView(QWidget* parent = nullptr, const QString& name = {});
    ~WaveView() override;

    // The player the view plays through (shared with the word lists, so a
    // word cuts the view's sound and the other way round).
    void SetPlayer(std::shared_ptr<sonorith::SoundPlayer> player);

    // One-time set-up; true when the view is ready.
    bool InitEditor();
    void SetLoadingMode(int mode);
    // Starts loading the file; 0 when the load was accepted (its events
    // follow), any other value when it was not (no event follows): 1 for a
    // file that is missing, unreadable or no sound, 2 for a sound without
    // frames.
    int LoadSound(const QString& path);
    void LoadSoundCancel();
    void CloseSound();
    void StopSound();
    void PauseSound();
    bool IsLoaded() const;
    // True from an accepted load until its analysis is done.
    bool IsLoading() const;
    QString SoundPath() const;

    // The end position of the loaded sound; 0 when none is loaded.
    std::int64_t GetSoundDuration() const;
    int SampleRate() const;
    // Plays frames [from, to) without blocking.
    void PlaySoundRange(std::int64_t from, std::int64_t to);
    bool IsPlaying() const;
    // The three positions that split a word into its parts: the start of the
    // voiced sound, the end of the first part and the end of the second.
    void GetPartPositions(std::int64_t& a, std::int64_t& b, std::int64_t& c) const;
    // Changes the tempo of frames [from, to) by a percentage (-50 halves
    // the speed and doubles the length, +90 almost doubles the speed).
    void ChangeTempo(std::int64_t from, std::int64_t to, float percent);
    // Draws the waveform again after the sound changed.
    void Redraw();

    Settings GetSettings() const;
    void SetSettings(const Settings& settings);

    // The click cursor and the selection, in frames; no selection is
    // SelectEnd 0 or equal ends. The view shows the whole sound, so its
    // shown range ends at the duration.
    std::int64_t CursorPos() const;
    std::int64_t SelectBegin() const;
    std::int64_t SelectEnd() const;
    std::int64_t ViewEnd() const;

signals:
    void SoundLoadingDone();
    void WaveAnalysisStart();
    void WaveAnalysisStop();
    void WaveAnalysisDone();
    void SoundPlaybackDone();
    void SoundPlaybackPlaying();
    void SoundPlaybackPaused();
    void SoundPlaybackStopped();
    void ChangeMouse();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct Impl;
    struct Loaded;
    std::unique_ptr<Impl> m;

    void CancelLoad(bool report);
    void OnRead(std::shared_ptr<const Loaded> loaded);
    void OnAnalysed(std::shared_ptr<const Loaded> loaded);
    void PollPlayback();
    std::int64_t PositionAt(int x) const;
};
