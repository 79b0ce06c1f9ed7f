#include "core/platform/SoundPlayer.h"

#include "core/platform/AudioSubsystem.h"
#include "core/platform/TextFile.h"

#include <SDL.h>
#include <sndfile.h>

#include <QtGlobal>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <vector>

namespace sonorith {

namespace {

// A sound ready for the device: samples already in the device's format, so
// the audio callback only copies.
struct Sound {
    std::vector<std::int16_t> samples; // interleaved, device channels
    std::int64_t frames = 0; // device frames
    int fileRate = 0;
    int deviceRate = 0;
    std::uint64_t generation = 0;
    // A stream is fed while it plays: running out of samples plays silence
    // until more arrive or the stream is closed.
    bool open = false;
    int sourceChannels = 0;
    // Frames already played and dropped from the front of a long stream.
    std::int64_t base = 0;
};

enum class State { Idle, Playing, Draining };

// Reads frames [first, last) of a sound file as 16-bit samples at the file's
// own rate and channel count. libsndfile widens 8-bit files exactly, so a
// 16-bit file reads back bit for bit.
bool ReadFrames(const std::string& path, std::int64_t first, std::int64_t last,
    std::vector<std::int16_t>& samples, int& rate, int& channels)
{
    if (first < 0)
        return false;
    SF_INFO info {};
    // A recording's name may be a FIFO's: it is refused, never waited on.
    const int fd = OpenRegularFile(path);
    SNDFILE* file = fd < 0 ? nullptr : sf_open_fd(fd, SFM_READ, &info, SF_TRUE);
    if (!file)
        return false;
    bool ok = false;
    if (info.channels >= 1 && info.channels <= 8 && info.samplerate > 0 && info.frames > 0) {
        const std::int64_t total = info.frames;
        if (last < 0 || last > total)
            last = total;
        if (first < last && sf_seek(file, first, SEEK_SET) == first) {
            samples.resize(std::size_t(last - first) * std::size_t(info.channels));
            const sf_count_t read = sf_readf_short(file, samples.data(), last - first);
            samples.resize(std::size_t(std::max<sf_count_t>(read, 0)) * std::size_t(info.channels));
            rate = info.samplerate;
            channels = info.channels;
            ok = !samples.empty();
        }
    }
    sf_close(file);
    return ok;
}

// Converts 16-bit samples to the device's format. SDL 2.26's stream drops
// the last few hundred frames of a resampled sound when it is given more
// than about a thousand frames at once, so it is fed in small pieces and
// emptied after each one.
bool Convert(const std::vector<std::int16_t>& samples, int channels, int rate, const SDL_AudioSpec& device,
    std::vector<std::int16_t>& converted)
{
    SDL_AudioStream* stream = SDL_NewAudioStream(
        AUDIO_S16SYS, Uint8(channels), rate, device.format, device.channels, device.freq);
    if (!stream)
        return false;
    const std::size_t piece = 256 * std::size_t(channels);
    auto drain = [&] {
        const int available = SDL_AudioStreamAvailable(stream);
        if (available <= 0)
            return true;
        const std::size_t at = converted.size();
        converted.resize(at + std::size_t(available) / sizeof(std::int16_t));
        const int got = SDL_AudioStreamGet(stream, converted.data() + at, available);
        converted.resize(at + std::size_t(std::max(got, 0)) / sizeof(std::int16_t));
        return got >= 0;
    };
    bool ok = true;
    for (std::size_t at = 0; ok && at < samples.size(); at += piece) {
        const std::size_t count = std::min(piece, samples.size() - at);
        ok = SDL_AudioStreamPut(stream, samples.data() + at, int(count * sizeof(std::int16_t))) == 0
            && drain();
    }
    ok = ok && SDL_AudioStreamFlush(stream) == 0 && drain();
    SDL_FreeAudioStream(stream);
    return ok && !converted.empty();
}

// Frames per callback: about 10 ms, so a new sound starts within one short
// period of the call (the disk driver also paces its writes by this size).
Uint16 CallbackFrames(int rate)
{
    return rate >= 32000 ? 512 : 256;
}

} // namespace

struct SoundPlayer::Impl {
    DeviceFormat wanted;

    std::mutex openMutex;
    SDL_AudioDeviceID device = 0;
    SDL_AudioSpec have {};
    bool subsystemUp = false;
    bool warned = false;
    std::chrono::steady_clock::time_point lastFailure {};

    // Guarded by the device lock (SDL holds it around the callback).
    std::shared_ptr<Sound> current;
    State state = State::Idle;
    std::int64_t position = 0;

    std::uint64_t lastGeneration = 0; // guarded by the device lock
    std::atomic<std::uint64_t> started { 0 };
    // Every sound up to this generation has ended, been stopped or been cut.
    std::atomic<std::uint64_t> finished { 0 };
    std::atomic<std::int64_t> played { 0 };

    std::mutex waitMutex;
    std::condition_variable waitDone;

    static void SDLCALL Callback(void* user, Uint8* stream, int len);
    bool OpenDevice();
    std::shared_ptr<Sound> Load(const std::string& path, std::int64_t first, std::int64_t last) const;
    std::shared_ptr<Sound> Prepare(std::vector<std::int16_t> samples, int rate, int channels) const;
    bool Start(std::shared_ptr<Sound> sound, bool wait, std::uint64_t* started = nullptr);
    void MarkFinished(std::uint64_t generation);
};

void SDLCALL SoundPlayer::Impl::Callback(void* user, Uint8* stream, int len)
{
    auto* self = static_cast<Impl*>(user);
    const int frameBytes = int(sizeof(std::int16_t)) * self->have.channels;
    int filled = 0;
    if (self->current && self->state == State::Draining) {
        // The previous period handed over the last samples and the device
        // has asked for more, so they are out: the sound has ended.
        self->state = State::Idle;
        self->MarkFinished(self->current->generation);
    } else if (self->current && self->state == State::Playing) {
        const Sound& sound = *self->current;
        const std::int64_t frames = std::min<std::int64_t>(len / frameBytes, sound.frames - self->position);
        // A stream whose first samples have not come has no buffer yet, and
        // memcpy must not be handed its null pointer even for no bytes.
        if (frames > 0)
            std::memcpy(stream, sound.samples.data() + self->position * self->have.channels,
                std::size_t(frames) * frameBytes);
        filled = int(frames) * frameBytes;
        self->position += frames;
        self->played = (sound.base + self->position) * sound.fileRate / sound.deviceRate;
        if (self->position >= sound.frames && !sound.open)
            self->state = State::Draining;
    }
    std::memset(stream + filled, self->have.silence, std::size_t(len - filled));
}

bool SoundPlayer::Impl::OpenDevice()
{
    std::lock_guard<std::mutex> lock(openMutex);
    if (device)
        return true;
    // Trying every back end costs milliseconds and fills the log on a
    // machine without sound; a sound server that starts later is still
    // found, a few seconds on.
    const auto now = std::chrono::steady_clock::now();
    if (warned && now - lastFailure < std::chrono::seconds(5))
        return false;
    auto fail = [&](const char* what) {
        if (!warned)
            qWarning("%s: %s", what, SDL_GetError());
        warned = true;
        lastFailure = now;
        return false;
    };
    if (!subsystemUp) {
        if (!AudioSubsystem::Acquire())
            return fail("No sound");
        subsystemUp = true;
    }
    SDL_AudioSpec want {};
    want.freq = wanted.rate;
    want.format = AUDIO_S16SYS;
    want.channels = Uint8(wanted.channels);
    want.samples = CallbackFrames(wanted.rate);
    want.callback = &Impl::Callback;
    want.userdata = this;
    // The sample format stays fixed (SDL converts if the hardware wants
    // another); rate and channels are taken as the device offers them and
    // each sound is converted to them once, before it plays.
    device = SDL_OpenAudioDevice(
        nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (!device) {
        AudioSubsystem::Release();
        subsystemUp = false;
        return fail("No sound device");
    }
    SDL_PauseAudioDevice(device, 0);
    return true;
}

std::shared_ptr<Sound> SoundPlayer::Impl::Load(
    const std::string& path, std::int64_t first, std::int64_t last) const
{
    std::vector<std::int16_t> samples;
    int rate = 0;
    int channels = 0;
    if (!ReadFrames(path, first, last, samples, rate, channels))
        return nullptr;
    return Prepare(std::move(samples), rate, channels);
}

std::shared_ptr<Sound> SoundPlayer::Impl::Prepare(
    std::vector<std::int16_t> samples, int rate, int channels) const
{
    auto sound = std::make_shared<Sound>();
    sound->fileRate = rate;
    sound->deviceRate = have.freq;
    if (rate == have.freq && channels == have.channels && have.format == AUDIO_S16SYS) {
        sound->samples = std::move(samples);
    } else {
        if (!Convert(samples, channels, rate, have, sound->samples))
            return nullptr;
    }
    sound->frames = std::int64_t(sound->samples.size()) / have.channels;
    if (sound->frames == 0)
        return nullptr;
    return sound;
}

void SoundPlayer::Impl::MarkFinished(std::uint64_t generation)
{
    {
        std::lock_guard<std::mutex> lock(waitMutex);
        if (finished < generation)
            finished = generation;
    }
    waitDone.notify_all();
}

bool SoundPlayer::Impl::Start(std::shared_ptr<Sound> sound, bool wait, std::uint64_t* startedSound)
{
    std::shared_ptr<Sound> old;
    SDL_LockAudioDevice(device);
    const std::uint64_t generation = ++lastGeneration;
    sound->generation = generation;
    old = std::move(current);
    current = std::move(sound);
    state = State::Playing;
    position = 0;
    played = 0;
    started = generation;
    const std::int64_t frames = current->frames;
    const bool open = current->open;
    SDL_UnlockAudioDevice(device);
    if (startedSound)
        *startedSound = generation;
    // Whatever played before is cut: its blocking callers return now.
    MarkFinished(generation - 1);
    old.reset(); // freed here, never on the audio thread

    if (wait && !open) {
        // A device that stops calling back (a sound server gone) must not
        // hold the auto-play thread for ever: give up a while after the
        // sound's own length.
        const auto length = std::chrono::milliseconds(frames * 1000 / std::max(have.freq, 1));
        std::unique_lock<std::mutex> lock(waitMutex);
        waitDone.wait_for(lock, length + std::chrono::seconds(2), [&] { return finished >= generation; });
    }
    return true;
}

SoundPlayer::SoundPlayer()
    : SoundPlayer(DeviceFormat {})
{
}

SoundPlayer::SoundPlayer(const DeviceFormat& format)
    : m(std::make_unique<Impl>())
{
    m->wanted = format;
}

SoundPlayer::~SoundPlayer()
{
    if (m->device) {
        SDL_CloseAudioDevice(m->device);
        m->MarkFinished(m->lastGeneration);
    }
    if (m->subsystemUp)
        AudioSubsystem::Release();
}

bool SoundPlayer::Play(const std::string& path)
{
    return PlayRange(path, 0, -1, false);
}

bool SoundPlayer::PlaySync(const std::string& path)
{
    return PlayRange(path, 0, -1, true);
}

bool SoundPlayer::PlayRange(const std::string& path, std::int64_t first, std::int64_t last, bool wait)
{
    if (!m->OpenDevice())
        return false;
    std::shared_ptr<Sound> sound = m->Load(path, first, last);
    if (!sound)
        return false;
    return m->Start(std::move(sound), wait);
}

bool SoundPlayer::PlaySamples(
    const std::int16_t* samples, std::int64_t frames, int rate, int channels, std::uint64_t* started)
{
    if (!samples || frames <= 0 || rate <= 0 || channels < 1 || channels > 8 || !m->OpenDevice())
        return false;
    std::shared_ptr<Sound> sound
        = m->Prepare(std::vector<std::int16_t>(samples, samples + frames * channels), rate, channels);
    if (!sound)
        return false;
    return m->Start(std::move(sound), false, started);
}

bool SoundPlayer::StartStream(int rate, int channels, std::uint64_t* sound)
{
    if (rate <= 0 || channels < 1 || channels > 8 || !m->OpenDevice())
        return false;
    auto stream = std::make_shared<Sound>();
    stream->fileRate = rate;
    stream->deviceRate = m->have.freq;
    stream->sourceChannels = channels;
    stream->open = true;
    return m->Start(std::move(stream), false, sound);
}

bool SoundPlayer::AppendSamples(std::uint64_t sound, const std::int16_t* samples, std::int64_t frames)
{
    if (!m->device || !samples || frames <= 0)
        return false;
    SDL_LockAudioDevice(m->device);
    const bool live = m->current && m->current->generation == sound && m->current->open;
    const int rate = live ? m->current->fileRate : 0;
    const int channels = live ? m->current->sourceChannels : 0;
    SDL_UnlockAudioDevice(m->device);
    if (!live)
        return false;
    // Converted outside the device lock: the callback must never wait for it.
    std::vector<std::int16_t> converted;
    std::vector<std::int16_t> source(samples, samples + frames * channels);
    if (rate == m->have.freq && channels == m->have.channels && m->have.format == AUDIO_S16SYS)
        converted = std::move(source);
    else if (!Convert(source, channels, rate, m->have, converted))
        return false;
    SDL_LockAudioDevice(m->device);
    bool appended = false;
    if (m->current && m->current->generation == sound && m->current->open) {
        Sound& stream = *m->current;
        const int deviceChannels = m->have.channels;
        // A long stream (a whole text read aloud) keeps only what is still to
        // play, so its memory stays bounded however long it runs.
        if (m->position > 1 << 20) {
            stream.samples.erase(
                stream.samples.begin(), stream.samples.begin() + m->position * deviceChannels);
            stream.base += m->position;
            stream.frames -= m->position;
            m->position = 0;
        }
        stream.samples.insert(stream.samples.end(), converted.begin(), converted.end());
        stream.frames = std::int64_t(stream.samples.size()) / deviceChannels;
        appended = true;
    }
    SDL_UnlockAudioDevice(m->device);
    return appended;
}

void SoundPlayer::EndStream(std::uint64_t sound)
{
    if (!m->device)
        return;
    SDL_LockAudioDevice(m->device);
    if (m->current && m->current->generation == sound && m->current->open) {
        m->current->open = false;
        if (m->state == State::Playing && m->position >= m->current->frames)
            m->state = State::Draining;
    }
    SDL_UnlockAudioDevice(m->device);
}

std::uint64_t SoundPlayer::CurrentSound() const
{
    return m->started;
}

void SoundPlayer::Stop()
{
    std::lock_guard<std::mutex> lock(m->openMutex);
    if (!m->device)
        return;
    std::shared_ptr<Sound> old;
    SDL_LockAudioDevice(m->device);
    m->state = State::Idle;
    old = std::move(m->current);
    const std::uint64_t generation = m->lastGeneration;
    SDL_UnlockAudioDevice(m->device);
    m->MarkFinished(generation);
}

bool SoundPlayer::IsPlaying() const
{
    return m->finished < m->started;
}

std::int64_t SoundPlayer::PlayedFrames() const
{
    return m->played;
}

} // namespace sonorith
