#pragma once

#include <QString>
#include <functional>
#include <QWidget>

class QAudioOutput;
class QMediaPlayer;
class QTimer;
class VideoView;

// The movie player of the video page: plays sound and video files and links
// to them, at a tempo, from and to given positions. Times are seconds.
//
// A new link is tried beside what is loaded: the old media stays (and goes
// on playing) until the new one has proved playable, so a link to a missing
// or broken file changes nothing. Loaded or LoadFailed tells how it went.
//
// The media machinery (the video area, the sound output, the player) is set
// up the first time the player is shown or given media: starting it takes
// longer than building the rest of the window, and most sessions never open
// the video page.
class MoviePlayer : public QWidget {
    Q_OBJECT
    // The volume in hundredths of a decibel: 0 is full, -10000 silence.
    Q_PROPERTY(int volume READ SoundVolume WRITE SetSoundVolume)
public:
    MoviePlayer(QWidget* parent, const QString& name);
    ~MoviePlayer() override;

    // The link or file last loaded; empty while nothing is.
    QString FileName() const { return m_file_name; }
    // Starts loading `link` (an http(s) or file address, or a path); a load
    // still under way is given up for it.
    void Load(const QString& link);
    bool Loading() const { return m_candidate != nullptr; }
    // The loaded media's length; 0 while nothing playable is loaded.
    double Duration() const;
    // Whether the loaded media has a picture, and a sound.
    bool HasVideo() const;
    bool HasAudio() const;
    // Whether the computer offers a sound output (a sound server or a device).
    static bool SoundOutputAvailable();
    // Tests stand in for the computer's outputs; an empty check asks it again.
    static void SetSoundOutputCheck(std::function<bool()> check);

    void Play();
    void Pause();
    void Stop();
    bool IsPlaying() const;
    void SetPos(double seconds);
    double GetPos() const;

    // Tempo change in percent, -40 .. +40 (clamped); 0 is the normal tempo.
    void ChangeTempo(int tempo);
    int Tempo() const { return m_tempo; }
    double PlaybackRate() const;

    int SoundVolume() const { return m_volume; }
    void SetSoundVolume(int hundredthsOfDecibel);

    void ResizeControl(int width, int height);
    // Full screen until Escape or a double click.
    void ShowFullScreen(bool on);
    bool IsFullScreen() const;

    // How long a load may take before it counts as failed.
    void SetLoadTimeout(int milliseconds) { m_load_timeout = milliseconds; }

signals:
    void Loaded();
    void LoadFailed(const QString& reason);
    // The loaded media could not be played on.
    void PlayFailed(const QString& reason);
    // Repeatedly while media plays, with the position.
    void Playing(double position);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Sets the media machinery up when it is not yet.
    void SetUpMedia();
    void ApplyVolume();
    void CandidateStatus();
    void CandidateFailed(const QString& reason);
    void TakeCandidate();
    void DropCandidate();
    void Attach(QMediaPlayer* player);

    QMediaPlayer* m_player = nullptr;
    QMediaPlayer* m_candidate = nullptr;
    QAudioOutput* m_audio = nullptr;
    VideoView* m_video = nullptr;
    QTimer* m_load_timer = nullptr;
    QString m_file_name;
    QString m_candidate_name;
    int m_tempo = 0;
    int m_volume = 0;
    int m_load_timeout = 20000;
};
