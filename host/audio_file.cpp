/*
 * Wraps libsndfile handles so that failed opens, reads and writes surface as HostError with the
 * path in the message. A writer is opened, written to in blocks, then closed explicitly to learn
 * whether the file was finished.
 */
#include "host/audio_file.h"

#include "host/host_error.h"

namespace vsthost {

AudioReader::AudioReader(const std::string& path) : path_(path) {
    file_.reset(sf_open(path.c_str(), SFM_READ, &info_));
    if (!file_) {
        throw HostError("cannot open " + path + ": " + sf_strerror(nullptr));
    }
}

sf_count_t AudioReader::read(float* interleaved, sf_count_t frames) {
    const sf_count_t got = sf_readf_float(file_.get(), interleaved, frames);
    // A short count alone is just the end of the file; the handle's error state tells it from a
    // failed read.
    if (got < frames && sf_error(file_.get()) != SF_ERR_NO_ERROR) {
        throw HostError("cannot read " + path_ + ": " + sf_strerror(file_.get()));
    }
    return got;
}

AudioWriter::AudioWriter(const std::string& path, int format, int sampleRate, int channels) : path_(path) {
    SF_INFO info{};
    info.format = format;
    info.samplerate = sampleRate;
    info.channels = channels;
    file_.reset(sf_open(path.c_str(), SFM_WRITE, &info));
    if (!file_) {
        throw HostError("cannot write " + path + ": " + sf_strerror(nullptr));
    }
    // Integer formats would otherwise wrap loud samples around instead of clipping.
    sf_command(file_.get(), SFC_SET_CLIPPING, nullptr, SF_TRUE);
}

void AudioWriter::write(const float* interleaved, sf_count_t frames) {
    if (sf_writef_float(file_.get(), interleaved, frames) != frames) {
        throw HostError("cannot write " + path_ + ": " + sf_strerror(file_.get()));
    }
}

void AudioWriter::close() {
    // release() gives up ownership first, so the destructor can't close the handle a second time.
    // Without this call the destructor still closes the file, but its result is lost.
    if (sf_close(file_.release()) != 0) {
        throw HostError("cannot finish " + path_);
    }
}

int writableFormat(const SF_INFO& input) {
    SF_INFO candidate = input;
    candidate.frames = 0;
    if (sf_format_check(&candidate) != 0) {
        return input.format;
    }
    return SF_FORMAT_WAV | SF_FORMAT_FLOAT;
}

}  // namespace vsthost
