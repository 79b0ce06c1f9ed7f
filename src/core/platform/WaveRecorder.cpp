#include "core/platform/WaveRecorder.h"

#include "core/platform/AudioSubsystem.h"
#include "core/platform/MicrophoneCapture.h"
#include "core/platform/TextFile.h"

#include <SDL.h>

#include <QtGlobal>

#include <cstring>
#include <mutex>

namespace sonorith {

namespace {

void PutLittle(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(char((value >> (8 * i)) & 0xFF));
}

} // namespace

std::string WavFileBytes(const std::vector<std::int16_t>& samples, int rate)
{
    const std::uint32_t dataBytes = std::uint32_t(samples.size() * sizeof(std::int16_t));
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    PutLittle(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    PutLittle(out, 16, 4); // size of the format chunk
    PutLittle(out, 1, 2); // PCM
    PutLittle(out, 1, 2); // channels
    PutLittle(out, std::uint32_t(rate), 4);
    PutLittle(out, std::uint32_t(rate) * 2, 4); // bytes per second
    PutLittle(out, 2, 2); // block align
    PutLittle(out, 16, 2); // bits per sample
    out += "data";
    PutLittle(out, dataBytes, 4);
    for (std::int16_t s : samples)
        PutLittle(out, std::uint16_t(s), 2);
    return out;
}

struct WaveRecorder::Impl {
    mutable std::mutex mutex;
    std::vector<std::int16_t> samples; // guarded by mutex
    SDL_AudioDeviceID device = 0;
    bool subsystemUp = false;

    static void SDLCALL Callback(void* user, Uint8* stream, int len)
    {
        auto* self = static_cast<Impl*>(user);
        const auto* in = reinterpret_cast<const std::int16_t*>(stream);
        std::lock_guard<std::mutex> lock(self->mutex);
        self->samples.insert(self->samples.end(), in, in + len / int(sizeof(std::int16_t)));
    }

    void Close()
    {
        if (device) {
            // Closing waits for a running callback, so nothing is appended
            // after this.
            SDL_CloseAudioDevice(device);
            device = 0;
        }
    }
};

WaveRecorder::WaveRecorder()
    : m(std::make_unique<Impl>())
{
}

WaveRecorder::~WaveRecorder()
{
    m->Close();
    if (m->subsystemUp)
        AudioSubsystem::Release();
}

bool WaveRecorder::Record(std::string* error)
{
    m->Close();
    auto fail = [&](const char* what) {
        if (error)
            *error = std::string(what) + " (" + SDL_GetError() + ").";
        return false;
    };
    if (!m->subsystemUp) {
        if (!AudioSubsystem::Acquire())
            return fail("No sound system is available for recording");
        m->subsystemUp = true;
    }
    // About 10 ms a period: the recording ends within one period of Stop.
    const SDL_AudioDeviceID device = OpenMicrophone(kRate, 512, &Impl::Callback, m.get());
    if (!device)
        return fail("No microphone could be opened");
    {
        // Only a device that opened replaces the previous recording.
        std::lock_guard<std::mutex> lock(m->mutex);
        m->samples.clear();
        m->samples.reserve(std::size_t(kRate) * 10);
    }
    m->device = device;
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void WaveRecorder::Stop()
{
    m->Close();
}

bool WaveRecorder::IsRecording() const
{
    return m->device != 0;
}

std::vector<std::int16_t> WaveRecorder::Samples() const
{
    std::lock_guard<std::mutex> lock(m->mutex);
    return m->samples;
}

std::int64_t WaveRecorder::RecordedFrames() const
{
    std::lock_guard<std::mutex> lock(m->mutex);
    return std::int64_t(m->samples.size());
}

bool WaveRecorder::Save(const std::string& path, std::string* error) const
{
    return WriteFileAtomic(path, WavFileBytes(Samples(), kRate), error);
}

} // namespace sonorith
