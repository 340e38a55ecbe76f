#include "host/render/audio_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "host/common/host_error.h"
#include "host/render/output_format.h"
#include "host/render/wav_float_header.h"

namespace vsthost {
namespace {

// libsndfile trims a header's frame count to what the file holds and says so
// only in its log: "data : 88200 (should be 38198)".
int64_t declaredFrames(SNDFILE* file, const SF_INFO& info) {
    const int bytes = bytesPerSample(info.format) * info.channels;
    if (bytes == 0) {
        return info.frames;
    }
    std::string log(16384, '\0');
    sf_command(file, SFC_GET_LOG_INFO, log.data(), static_cast<int>(log.size()));
    std::istringstream lines(log.c_str());
    std::string line;
    while (std::getline(lines, line)) {
        const auto start = line.find_first_not_of(' ');
        if (start == std::string::npos || line.find("(should be") == std::string::npos) {
            continue;
        }
        const std::string chunk = line.substr(start, 4);
        if (chunk != "data" && chunk != "SSND") {
            continue;
        }
        const auto colon = line.find(':');
        const long long declared = std::strtoll(line.c_str() + colon + 1, nullptr, 10);
        // An AIFF SSND chunk starts with 8 bytes of offset and block size.
        const long long samples = chunk == "SSND" ? declared - 8 : declared;
        return std::max<int64_t>(info.frames, samples / bytes);
    }
    return info.frames;
}

// vsthost takes its input's rate, channels and sample format from the
// file's header; raw samples have none, and options describing them would
// clash with --channels and --bits, which say what to do with the input
// and what to write.
constexpr const char* kRawAdvice =
    "headerless audio, as sox's -t raw, says nothing of its rate, channels and sample format: give it a header, "
    "as `sox -t raw -r 48000 -c 2 -e signed -b 16 - -t wav -` does, and send vsthost that";

std::string openProblem(const std::string& path) {
    struct stat info {};
    if (path != "-" && stat(path.c_str(), &info) != 0) {
        return errno == ENOENT ? "no such file" : std::strerror(errno);
    }
    if (S_ISDIR(info.st_mode)) {
        return "it is a folder";
    }
    if (path != "-" && access(path.c_str(), R_OK) != 0) {
        return std::strerror(errno);
    }
    switch (sf_error(nullptr)) {
        case SF_ERR_UNRECOGNISED_FORMAT: return std::string("not a sound file vsthost can read (") + kRawAdvice + ")";
        case SF_ERR_SYSTEM: return "it cannot be read";
        case SF_ERR_MALFORMED_FILE: return "the file is damaged";
        default: return sf_strerror(nullptr);
    }
}

}  // namespace

int bytesPerSample(int format) {
    switch (format & SF_FORMAT_SUBMASK) {
        case SF_FORMAT_PCM_S8:
        case SF_FORMAT_PCM_U8:
        case SF_FORMAT_ULAW:
        case SF_FORMAT_ALAW: return 1;
        case SF_FORMAT_PCM_16: return 2;
        case SF_FORMAT_PCM_24: return 3;
        case SF_FORMAT_PCM_32:
        case SF_FORMAT_FLOAT: return 4;
        case SF_FORMAT_DOUBLE: return 8;
        default: return 0;
    }
}

AudioReader::AudioReader(const std::string& path) : path(path) {
    file.reset(sf_open(path.c_str(), SFM_READ, &fileInfo));
    if (!file) {
        throw HostError("cannot open " + path + ": " + openProblem(path));
    }
    struct stat source {};
    isStream = path == "-" ? fstat(STDIN_FILENO, &source) != 0 || !S_ISREG(source.st_mode)
                           : stat(path.c_str(), &source) != 0 || !S_ISREG(source.st_mode);
    promised = isStream ? fileInfo.frames : declaredFrames(file.get(), fileInfo);
}

sf_count_t AudioReader::read(float* interleaved, sf_count_t frames) {
    const sf_count_t got = sf_readf_float(file.get(), interleaved, frames);
    // A short read at the end is how a cut-off file shows; the caller compares
    // what came with what was promised.
    if (got < frames && sf_error(file.get()) != SF_ERR_NO_ERROR &&
        std::strstr(sf_strerror(file.get()), "short count") == nullptr) {
        throw HostError("cannot read " + path + ": " + sf_strerror(file.get()));
    }
    total += got;
    return got;
}

AudioWriter::AudioWriter(const OutputFile& output, const OutputPlan& plan, int sampleRate, int channels)
    : output(output),
      format(plan.format),
      wavWhileItFits(plan.wavWhileItFits),
      mostFrames(plan.mostFrames),
      channels(channels),
      bits(pcmBits(format)) {
    SF_INFO info{};
    info.format = format;
    info.samplerate = sampleRate;
    info.channels = channels;
    errno = 0;
    file.reset(sf_open_fd(output.fd(), SFM_WRITE, &info, SF_FALSE));
    if (!file) {
        if (errno != 0 && sf_error(nullptr) == SF_ERR_SYSTEM) {
            output.fail(errno);
        }
        throw HostError("cannot write " + output.name() + ": " + sf_strerror(nullptr));
    }
    // Integer formats rounded here never need it; the others would otherwise
    // wrap loud samples around instead of clipping them.
    sf_command(file.get(), SFC_SET_CLIPPING, nullptr, SF_TRUE);
    if (plan.wavWhileItFits) {
        sf_command(file.get(), SFC_RF64_AUTO_DOWNGRADE, nullptr, SF_TRUE);
    }
    // The PEAK chunk costs a search of every sample written, and the header
    // rewritten at the end drops it anyway. Without it libsndfile pads a WAV
    // header to the same length, so the file comes out the same; an RF64
    // that may stay small would come out with a longer header, so it keeps
    // the chunk.
    if (rewritesFloatWavHeader() && (format & SF_FORMAT_TYPEMASK) == SF_FORMAT_WAV) {
        sf_command(file.get(), SFC_SET_ADD_PEAK_CHUNK, nullptr, SF_FALSE);
    }
}

bool AudioWriter::rewritesFloatWavHeader() const {
    const int major = format & SF_FORMAT_TYPEMASK;
    const int subtype = format & SF_FORMAT_SUBMASK;
    // An RF64 that stays small is a WAV at the end.
    const bool wav = major == SF_FORMAT_WAV || (major == SF_FORMAT_RF64 && wavWhileItFits);
    return output.seekable() && wav && (subtype == SF_FORMAT_FLOAT || subtype == SF_FORMAT_DOUBLE);
}

void AudioWriter::write(const float* interleaved, sf_count_t frames) {
    if (frames > mostFrames - written) {
        throw HostError("cannot write " + output.name() + ": the sound passes the " + std::to_string(mostFrames) +
                        " frames a ." + containerName(format) + " file can hold (caf, rf64 and w64 files hold more)");
    }
    errno = 0;
    sf_count_t done = 0;
    if (bits != 0) {
        pcm.resize(static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
        toPcm(interleaved, pcm.data(), static_cast<std::size_t>(frames), channels, bits, written, clipCount);
        done = sf_writef_int(file.get(), pcm.data(), frames);
    } else {
        done = sf_writef_float(file.get(), interleaved, frames);
    }
    if (done != frames) {
        if (errno != 0) {
            output.fail(errno);
        }
        throw HostError("cannot write " + output.name() + ": " + sf_strerror(file.get()));
    }
    written += frames;
}

void AudioWriter::close() {
    errno = 0;
    if (sf_close(file.release()) != 0) {
        if (errno != 0) {
            output.fail(errno);
        }
        throw HostError("cannot finish " + output.name());
    }
    if (rewritesFloatWavHeader() && !extendFloatWavHeader(output.fd())) {
        output.fail(errno);
    }
}

}  // namespace vsthost
