#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sonorith {

// Records the learner's voice from the capture device: mono, 44.1 kHz,
// 16 bits, the format every recording of the program has.
//
// A recording lives in memory from Record to the next Record; Save writes it
// as a WAV file whole (temporary file and rename), so a full disk never leaves
// half a recording and never harms the file that was there before.
//
// A device that cannot be opened leaves the recorder idle and keeps the
// previous recording: Record returns false with a sentence for the learner.
class WaveRecorder {
public:
    static constexpr int kRate = 44100;

    WaveRecorder();
    // Stops a running recording and closes the device.
    ~WaveRecorder();

    WaveRecorder(const WaveRecorder&) = delete;
    WaveRecorder& operator=(const WaveRecorder&) = delete;

    // Opens the capture device and starts a new recording. False (and the
    // reason in *error) when no capture device can be opened.
    bool Record(std::string* error = nullptr);
    // Ends the recording and closes the device; what was captured is kept.
    void Stop();
    bool IsRecording() const;

    // The latest recording (a copy; also while it runs).
    std::vector<std::int16_t> Samples() const;
    std::int64_t RecordedFrames() const;

    // Writes the latest recording as a WAV file. False, with the reason in
    // *error and any old file untouched, when it cannot be written.
    bool Save(const std::string& path, std::string* error = nullptr) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

// The bytes of a canonical WAV file (RIFF, PCM) holding 16-bit mono samples.
std::string WavFileBytes(const std::vector<std::int16_t>& samples, int rate);

} // namespace sonorith
