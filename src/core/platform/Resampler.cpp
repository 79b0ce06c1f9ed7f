/*
 * Converts a stream of 16-bit mono samples to another rate: each push is widened to float, run
 * through one libsamplerate sinc converter that keeps its filter state between pushes, and
 * narrowed back onto the caller's vector.
 */
#include "core/platform/Resampler.h"

#include <samplerate.h>

namespace sonorith {

struct Resampler::State {
    SRC_STATE* src = nullptr;
    double ratio = 1.0;
    std::vector<float> in, out;
};

Resampler::Resampler(int fromRate, int toRate)
    : m(std::make_unique<State>())
{
    int error = 0;
    // The fastest of the sinc converters: its pass band reaches 80 % of the
    // new half rate (6.4 kHz at 16 kHz), above all the model listens to.
    m->src = src_new(SRC_SINC_FASTEST, 1, &error);
    // Output frames per input frame, e.g. 48000 to 16000 gives 1/3.
    m->ratio = double(toRate) / double(fromRate);
}

Resampler::~Resampler()
{
    if (m->src)
        src_delete(m->src);
}

void Resampler::Push(const std::int16_t* samples, std::size_t count, std::vector<std::int16_t>& out)
{
    if (!m->src || count == 0)
        return;
    m->in.resize(count);
    src_short_to_float_array(samples, m->in.data(), int(count));
    // Room for one pass plus slack: 960 frames at 1/3 give 320 + 64 = 384.
    m->out.resize(std::size_t(double(count) * m->ratio) + 64);
    SRC_DATA data {};
    data.data_in = m->in.data();
    data.input_frames = long(count);
    data.src_ratio = m->ratio;
    data.end_of_input = 0;
    // A full output buffer can leave input unread, so passes repeat.
    while (data.input_frames > 0) {
        data.data_out = m->out.data();
        data.output_frames = long(m->out.size());
        if (src_process(m->src, &data) != 0)
            return;
        const std::size_t made = std::size_t(data.output_frames_gen);
        const std::size_t at = out.size();
        out.resize(at + made);
        src_float_to_short_array(m->out.data(), out.data() + at, int(made));
        data.data_in += data.input_frames_used;
        data.input_frames -= data.input_frames_used;
        // Nothing read or made: another pass would spin forever.
        if (data.input_frames_used == 0 && made == 0)
            break;
    }
}

} // namespace sonorith

