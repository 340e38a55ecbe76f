// Sound file reading and writing through libsndfile, as interleaved floats.
#pragma once

#include <sndfile.h>

#include <memory>
#include <string>

namespace vsthost {

struct SndfileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};
using SndfileHandle = std::unique_ptr<SNDFILE, SndfileCloser>;

class AudioReader {
public:
    explicit AudioReader(const std::string& path);  // throws HostError

    const SF_INFO& info() const { return info_; }
    // Returns fewer frames than asked only at the end of the file.
    sf_count_t read(float* interleaved, sf_count_t frames);

private:
    std::string path_;
    SF_INFO info_{};
    SndfileHandle file_;
};

class AudioWriter {
public:
    AudioWriter(const std::string& path, int format, int sampleRate, int channels);  // throws HostError

    void write(const float* interleaved, sf_count_t frames);
    // Finishes the header; a failure here means the file is unusable.
    void close();

private:
    std::string path_;
    SndfileHandle file_;
};

// The input's own format when libsndfile can write it, else float WAV.
int writableFormat(const SF_INFO& input);

}  // namespace vsthost
