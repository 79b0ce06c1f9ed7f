#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace sonorith {

// Plays sound files on the sound device. One sound at a time: a new sound
// cuts the one playing, as the program expects of its word and model sounds.
//
// The device is opened at the first play and kept open until the player is
// destroyed. Where no device can be opened (no sound server, no card) every
// play returns false and nothing is shown: the program goes on without sound.
//
// Files of any WAV layout libsndfile reads (mono or stereo, 8 or 16 bits,
// 11-48 kHz...) are converted to the device's format before they play.
//
// Thread-safe: the GUI thread and a worker (the auto-play thread) may call it
// at the same time; the worker's blocking play ends when its sound ends, is
// stopped, or is cut by another sound.
class SoundPlayer {
public:
    // The format asked of the device. The device may give another rate or
    // channel count; sounds are converted to what it gave.
    struct DeviceFormat {
        int rate = 44100;
        int channels = 2;
    };

    SoundPlayer();
    explicit SoundPlayer(const DeviceFormat& format);
    // Stops the sound and closes the device. No thread may still be blocked
    // in a play of this player.
    ~SoundPlayer();

    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // Starts the whole file and returns at once. False when the file cannot
    // be read or no device can be opened (the sound playing goes on then).
    bool Play(const std::string& path);
    // Plays the whole file and returns when it has ended, was stopped or was
    // cut by another sound. False as for Play.
    bool PlaySync(const std::string& path);
    // Plays frames [first, last) of the file (a frame is one sample of every
    // channel); last < 0 plays to the end. A range past the end is cut to
    // the end; a range that holds no frame plays nothing and returns false.
    bool PlayRange(const std::string& path, std::int64_t first, std::int64_t last, bool wait = false);

    // Plays sound held in memory: interleaved 16-bit samples at `rate` with
    // `channels` channels (a sound changed in place, as a slowed word), and
    // returns at once. False when it holds no frame or no device can be
    // opened. `sound` receives the number CurrentSound gives while it plays.
    bool PlaySamples(const std::int16_t* samples, std::int64_t frames, int rate, int channels,
        std::uint64_t* sound = nullptr);
    // Starts a sound fed while it plays (speech as it is synthesised):
    // 16-bit samples at `rate` with `channels` channels, handed over by
    // AppendSamples. Until EndStream the device plays silence whenever the
    // samples run out, and the sound counts as playing. A new sound or Stop
    // cuts it like any other.
    bool StartStream(int rate, int channels, std::uint64_t* sound);
    // Adds frames to the stream `sound`; false once that stream was cut or ended.
    bool AppendSamples(std::uint64_t sound, const std::int16_t* samples, std::int64_t frames);
    // No more samples: the stream ends when what it holds has been played.
    void EndStream(std::uint64_t sound);
    // The number of the sound started last; it changes with every play, so
    // a caller can tell its own sound from one that cut it.
    std::uint64_t CurrentSound() const;

    void Stop();
    // True from a play until its sound has been played out, stopped or cut.
    bool IsPlaying() const;
    // Frames of the current sound (counted in the file's frames from the
    // start of the played range) handed to the device so far.
    std::int64_t PlayedFrames() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

} // namespace sonorith
