// The file format of an output: the container from --format or the name's
// extension, the sample format from --bits or else the input's, where the
// container can hold it.
#pragma once

#include <sndfile.h>

#include <optional>
#include <string>

namespace vsthost {

struct OutputFormatRequest {
    std::string path;                      // "-" is standard output
    std::optional<std::string> container;  // --format: an extension such as "flac"
    std::optional<std::string> bits;       // --bits: 8, 16, 24, 32, float or double
    bool streamed = false;                 // the destination cannot seek
};

// Checks the names alone; throws UsageError for an unknown container or bits,
// or a container that cannot stream to where it must.
void checkOutputFormatRequest(const OutputFormatRequest& request);

// A libsndfile format for `channels` channels at `sampleRate`; throws
// HostError when the container cannot hold that.
int chooseOutputFormat(const OutputFormatRequest& request, int inputFormat, int channels, int sampleRate);

// Whether libsndfile writes `format` with `channels` channels at `sampleRate`.
bool formatTakes(int format, int channels, int sampleRate);

// "wav" for SF_FORMAT_WAV and so on: how messages name a container.
std::string containerName(int format);

// The number of bits of an integer PCM format, 0 for any other.
int pcmBits(int format);

}  // namespace vsthost
