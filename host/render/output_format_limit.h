// How long a sound each container can say it holds. A header field that
// overflows gives a file that reads back shorter than it is, so a run that
// would pass a container's limit is refused before anything is written, or,
// for WAV, written as RF64.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vsthost {

// What the writer is to make of the format chosen for OUT.
struct OutputPlan {
    int format = 0;               // as libsndfile takes it
    bool wavWhileItFits = false;  // RF64 with a plain WAV header for as long as one can describe it
    int64_t mostFrames = 0;       // the writer stops before passing this
    bool outgrewWav = false;      // asked for WAV, known to need RF64: worth saying
};

// [any] The most frames a file of `format` (a libsndfile format) with
// `channels` channels holds and still reads back whole; INT64_MAX for a
// container whose fields a run cannot overflow.
int64_t mostFrames(int format, int channels);

// [any] How to write `frames` frames (nullopt: not known before the end) in
// `format`. A WAV that outgrows its header becomes RF64 when RF64 takes the
// sample format, and an unknown length gets the RF64 that stays a plain WAV
// while it fits. Throws HostError naming `path` when the container cannot
// hold the frames.
OutputPlan planOutput(int format, int channels, int sampleRate, std::optional<int64_t> frames, const std::string& path);

}  // namespace vsthost
