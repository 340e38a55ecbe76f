// Sound file reading and writing through libsndfile, as interleaved floats.
#pragma once

#include <sndfile.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/render/output_file.h"
#include "host/render/output_format_limit.h"
#include "host/render/pcm_rounding.h"

namespace vsthost {

struct SndfileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};
using SndfileHandle = std::unique_ptr<SNDFILE, SndfileCloser>;

// [any] Bytes one sample takes in a libsndfile `format`, or 0 where a codec
// makes it vary.
int bytesPerSample(int format);

class AudioReader {
public:
    // "-" reads standard input. Throws HostError in the user's words.
    explicit AudioReader(const std::string& path);

    const SF_INFO& info() const { return fileInfo; }
    // A pipe's header cannot know its length: its frame count is made up.
    bool streamed() const { return isStream; }
    // The frames the header promises, which a file cut short does not hold.
    int64_t promisedFrames() const { return promised; }
    // Returns fewer frames than asked only at the end of the file.
    sf_count_t read(float* interleaved, sf_count_t frames);
    int64_t framesRead() const { return total; }

private:
    std::string path;
    SF_INFO fileInfo{};
    SndfileHandle file;
    bool isStream = false;
    int64_t promised = 0;
    int64_t total = 0;
};

class AudioWriter {
public:
    // Writes into `output` (which must outlive the writer) as `plan` says.
    AudioWriter(const OutputFile& output, const OutputPlan& plan, int sampleRate, int channels);  // throws HostError

    // Throws HostError, before writing, for frames the container cannot hold.
    void write(const float* interleaved, sf_count_t frames);
    // Finishes the header; a failure here means the file is unusable.
    void close();
    // Samples an integer format could not hold.
    const ClipCount& clips() const { return clipCount; }

private:
    // A float WAV in a file: its header is rewritten at close (wav_float_header.h).
    bool rewritesFloatWavHeader() const;

    const OutputFile& output;
    SndfileHandle file;
    int format;
    bool wavWhileItFits;
    int64_t mostFrames;
    int channels;
    int bits;  // of an integer format we round into, else 0
    std::vector<int32_t> pcm;
    int64_t written = 0;
    ClipCount clipCount;
};

}  // namespace vsthost
