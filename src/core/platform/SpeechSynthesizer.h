#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <cstdint>
#include <memory>

namespace sonorith {

class SoundPlayer;

// Text-to-speech on espeak-ng, played through the program's SoundPlayer.
//
// StartPlayback returns at once: a worker thread synthesises the text and
// feeds the sound device as it goes, so a long text starts speaking at once
// and never holds the window. WordPosition is raised on the thread that owns
// this object (the GUI thread) when each word is heard, not when it is
// synthesised, with the word's place in the caller's text.
//
// espeak-ng keeps one state per process: every synthesiser of the process
// shares one engine and one worker, and a new playback cuts the one before,
// whoever started it.
class SpeechSynthesizer : public QObject {
    Q_OBJECT
public:
    explicit SpeechSynthesizer(std::shared_ptr<SoundPlayer> player, QObject* parent = nullptr);
    ~SpeechSynthesizer() override;

    // The installed English voices (espeak-ng's names); empty when espeak-ng
    // or its data is missing. The engine starts on a thread of its own:
    // asked before it is up, this waits for it; VoicesFound tells without
    // waiting.
    QStringList Voices() const;
    int GetResourceCount() const { return int(Voices().size()); }

    // Speaks `text` without blocking. `start` is the 1-based place of `text`
    // within the caller's text (an editor's): word positions are reported in
    // that text, in its QString characters. 0 speaks a lone word and raises
    // no word positions. False when there is no voice or no sound device.
    bool StartPlayback(const QString& text, int start);
    void StopPlayback();
    bool IsSpeaking() const;

signals:
    // Once after construction, when the engine is up: the voices Voices() gives.
    void VoicesFound(const QStringList& voices);
    // 1-based position and length, in characters of the caller's text.
    void WordPosition(int position, int length);

private:
    struct Engine;
    struct Job;
    void Poll();

    std::shared_ptr<SoundPlayer> m_player;
    std::shared_ptr<Engine> m_engine;
    std::shared_ptr<Job> m_job;
    QTimer m_poll;
};

} // namespace sonorith
