#pragma once

#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>

namespace sonorith {
class SoundPlayer;
}

// A sound editor view: loads a WAV file in the background, draws its
// waveform, plays it whole or by ranges and changes its tempo in place.
// Positions are frames of the loaded sound (a frame is one sample of every
// channel).
//
// An accepted load is always followed, in this order, by SoundLoadingDone,
// WaveAnalysisStart, WaveAnalysisStop and WaveAnalysisDone; analysis start
// and stop always come in pairs. Playing reports SoundPlaybackPlaying, then
// one of SoundPlaybackDone, SoundPlaybackPaused or SoundPlaybackStopped.
class WaveView : public QWidget {
    Q_OBJECT
public:
    explicit WaveView(QWidget* parent = nullptr, const QString& name = {});
    ~WaveView() override;

    // The player the view plays through (shared with the word lists, so a
    // word cuts the view's sound and the other way round).
    void SetPlayer(std::shared_ptr<sonorith::SoundPlayer> player);

    // One-time set-up; true when the view is ready.
    bool InitEditor();
    void SetLoadingMode(int mode);
    // Starts loading the file; 0 when the load was accepted (its events
    // follow), any other value when it was not (no event follows).
    int LoadSound(const QString& path);
    void LoadSoundCancel();
    void CloseSound();
    void StopSound();
    void PauseSound();
    bool IsLoaded() const;
    QString SoundPath() const;

    // The end position of the loaded sound; 0 when none is loaded.
    std::int64_t GetSoundDuration() const;
    // Plays frames [from, to) without blocking.
    void PlaySoundRange(std::int64_t from, std::int64_t to);
    // The three positions that split a word into its parts: 0, the end of
    // the first part and the end of the second.
    void GetPartPositions(std::int64_t& a, std::int64_t& b, std::int64_t& c) const;
    // Changes the tempo of frames [from, to) by a percentage (-50 halves
    // the speed and doubles the length, +90 almost doubles the speed).
    void ChangeTempo(std::int64_t from, std::int64_t to, float percent);
    // Draws the waveform again after the sound changed.
    void Redraw();

signals:
    void SoundLoadingDone();
    void WaveAnalysisStart();
    void WaveAnalysisStop();
    void WaveAnalysisDone();
    void SoundPlaybackDone();
    void SoundPlaybackPlaying();
    void SoundPlaybackPaused();
    void SoundPlaybackStopped();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};
