// Sound files for the tests, written and read back with libsndfile.
#pragma once

#include <sndfile.h>

#include <string>
#include <vector>

namespace hosttest {

struct Audio {
    int channels = 2;
    int sampleRate = 44100;
    int format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    std::vector<float> samples;  // interleaved

    long frames() const { return static_cast<long>(samples.size()) / channels; }
    float at(long frame, int channel) const { return samples[static_cast<std::size_t>(frame * channels + channel)]; }
};

// A repeatable signal in -0.9..0.9, different on every channel.
Audio testSignal(long frames, int channels = 2, int sampleRate = 44100, int format = SF_FORMAT_WAV | SF_FORMAT_FLOAT);

void writeAudio(const std::string& path, const Audio& audio);  // throws on failure
Audio readAudio(const std::string& path);                      // throws on failure

}  // namespace hosttest
