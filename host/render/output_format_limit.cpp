#include "host/render/output_format_limit.h"

#include <sndfile.h>

#include <algorithm>
#include <limits>

#include "host/common/host_error.h"
#include "host/render/output_format.h"

namespace vsthost {
namespace {

constexpr int64_t kUnlimited = std::numeric_limits<int64_t>::max();
// Room for the header and the chunks after the samples, within a 32-bit file size.
constexpr int64_t kHeaderRoom = 4096;
constexpr int64_t kU32 = 0xFFFFFFFFLL;

struct Limit {
    int major;
    int64_t dataBytes;  // of samples
    int64_t frames;
};

// From the width of each header's size and count fields. The rest (AU marks a
// long file's size unknown; CAF, W64 and RF64 count in 64 bits; NIST, IRCAM,
// PAF, PVF, raw, Ogg and MPEG hold no count that can overflow) are unlimited.
const Limit kLimits[] = {
    {SF_FORMAT_WAV, kU32 - kHeaderRoom, kUnlimited},          // RIFF and data chunk sizes
    {SF_FORMAT_WAVEX, kU32 - kHeaderRoom, kUnlimited},        // the same
    {SF_FORMAT_AIFF, kU32 - kHeaderRoom, kU32},               // FORM and SSND sizes, the frame count
    {SF_FORMAT_SVX, kU32 - kHeaderRoom, kU32},                // FORM and BODY sizes
    {SF_FORMAT_MAT5, kU32 - kHeaderRoom, kU32},               // a data element's byte count
    {SF_FORMAT_XI, kU32 - kHeaderRoom, kU32},                 // the sample's byte count
    {SF_FORMAT_WVE, kU32 - kHeaderRoom, kU32},                // the sample count
    {SF_FORMAT_MAT4, kUnlimited, kU32},                       // the matrix's rows
    {SF_FORMAT_AVR, kUnlimited, kU32},                        // the frame count
    {SF_FORMAT_MPC2K, kUnlimited, kU32},                      // the frame count
    {SF_FORMAT_HTK, 0x7FFFFFFFLL - kHeaderRoom, kUnlimited},  // read back as a signed file size
    {SF_FORMAT_VOC, 0xFFFFFFLL - 12, kUnlimited},             // one block: a 24-bit size with 12 bytes of parameters
    {SF_FORMAT_SDS, kUnlimited, 0x1FFFFFLL},                  // a 21-bit sample count
    {SF_FORMAT_FLAC, kUnlimited, (1LL << 36) - 1},            // the stream's 36-bit sample count
};

// At most this many bytes for each sample; coded formats count as their
// widest case.
int64_t sampleBytes(int format) {
    switch (format & SF_FORMAT_SUBMASK) {
        case SF_FORMAT_PCM_16:
        case SF_FORMAT_DPCM_16:
        case SF_FORMAT_DWVW_12: return 2;
        case SF_FORMAT_PCM_24: return 3;
        case SF_FORMAT_PCM_32:
        case SF_FORMAT_FLOAT:
        case SF_FORMAT_DWVW_16:
        case SF_FORMAT_DWVW_24:
        case SF_FORMAT_DWVW_N: return 4;
        case SF_FORMAT_DOUBLE: return 8;
        default: return 1;  // 8-bit, u-law, A-law, ADPCM, GSM: a byte or less
    }
}

}  // namespace

int64_t mostFrames(int format, int channels) {
    const int major = format & SF_FORMAT_TYPEMASK;
    for (const Limit& limit : kLimits) {
        if (limit.major == major) {
            const int64_t byBytes =
                limit.dataBytes == kUnlimited ? kUnlimited : limit.dataBytes / (sampleBytes(format) * channels);
            return std::min(byBytes, limit.frames);
        }
    }
    return kUnlimited;
}

OutputPlan planOutput(int format, int channels, int sampleRate, std::optional<int64_t> frames,
                      const std::string& path) {
    const int64_t most = mostFrames(format, channels);
    const int rf64 = SF_FORMAT_RF64 | (format & SF_FORMAT_SUBMASK);
    if ((format & SF_FORMAT_TYPEMASK) == SF_FORMAT_WAV && (!frames || *frames > most) &&
        formatTakes(rf64, channels, sampleRate)) {
        return {rf64, !frames, mostFrames(rf64, channels), frames.has_value()};
    }
    if (frames && *frames > most) {
        throw HostError("cannot write " + path + ": a ." + containerName(format) + " file holds at most " +
                        std::to_string(most) + " frames of this sound and the run makes " + std::to_string(*frames) +
                        "; nothing was written (caf, rf64 and w64 files hold more)");
    }
    return {format, false, most};
}

}  // namespace vsthost
