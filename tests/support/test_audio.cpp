/*
 * Generates repeatable noise and moves interleaved float samples to and from sound files, with
 * channels, rate and format carried in Audio both ways. A short transfer counts as a failure, just
 * as a failed open does.
 */
#include "tests/support/test_audio.h"

#include <cstdint>
#include <stdexcept>

namespace hosttest {

Audio testSignal(long frames, int channels, int sampleRate, int format) {
    Audio audio;
    audio.channels = channels;
    audio.sampleRate = sampleRate;
    audio.format = format;
    // The fixed seed makes equal arguments give equal samples. The unsigned arithmetic wraps at 32
    // bits by definition.
    uint32_t state = 12345u;
    for (long i = 0; i < frames * channels; ++i) {
        state = state * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly and scale to -1 up to just below 1, then by 0.9. The
        // first state, 87628868, gives 342300 and a sample of about -0.863.
        audio.samples.push_back((static_cast<float>(state >> 8) / 16777216.0f * 2.0f - 1.0f) * 0.9f);
    }
    return audio;
}

void writeAudio(const std::string& path, const Audio& audio) {
    SF_INFO info{};
    info.channels = audio.channels;
    info.samplerate = audio.sampleRate;
    info.format = audio.format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr) {
        throw std::runtime_error("cannot write " + path + ": " + sf_strerror(nullptr));
    }
    // Counts frames, not samples: six stereo samples are three frames.
    const sf_count_t written = sf_writef_float(file, audio.samples.data(), audio.frames());
    sf_close(file);
    if (written != audio.frames()) {
        throw std::runtime_error("short write to " + path);
    }
}

Audio readAudio(const std::string& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr) {
        throw std::runtime_error("cannot read " + path + ": " + sf_strerror(nullptr));
    }
    Audio audio;
    audio.channels = info.channels;
    audio.sampleRate = info.samplerate;
    audio.format = info.format;
    audio.samples.resize(static_cast<std::size_t>(info.frames * info.channels));
    const sf_count_t got = sf_readf_float(file, audio.samples.data(), info.frames);
    // Closed before the count is checked, so the throw leaks no handle.
    sf_close(file);
    if (got != info.frames) {
        throw std::runtime_error("short read from " + path);
    }
    return audio;
}

}  // namespace hosttest
