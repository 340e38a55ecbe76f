/*
 * Turns a requested container and sample format into one libsndfile format code. The table of
 * containers is rebuilt from the library's own list plus a few aliases on each lookup, so what is
 * accepted follows the libsndfile in use. checkOutputFormatRequest() runs the name lookups alone
 * and needs no input file; chooseOutputFormat() repeats them, then tries sample formats in order
 * until the library accepts one. Bad names end in UsageError, a sound the container cannot hold in
 * HostError.
 */
#include "host/render/output_format.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <vector>

#include "host/common/host_error.h"

namespace vsthost {
namespace {

struct Container {
    std::string name;
    int major;
    int subtype;  // 0: chosen from the input or --bits
};

// Names libsndfile's own list does not give, or gives to another container.
const Container kAliases[] = {
    {"aif", SF_FORMAT_AIFF, 0},
    {"aifc", SF_FORMAT_AIFF, 0},
    {"snd", SF_FORMAT_AU, 0},
    {"ogg", SF_FORMAT_OGG, 0},
    {"opus", SF_FORMAT_OGG, SF_FORMAT_OPUS},
    {"mp3", SF_FORMAT_MPEG, SF_FORMAT_MPEG_LAYER_III},
    {"sph", SF_FORMAT_NIST, 0},
};

// What can be written to a pipe: the rest go back to fill in their headers.
const int kStreamable[] = {SF_FORMAT_AU,  SF_FORMAT_FLAC,  SF_FORMAT_OGG, SF_FORMAT_MPEG,  SF_FORMAT_PAF,
                           SF_FORMAT_RAW, SF_FORMAT_IRCAM, SF_FORMAT_AVR, SF_FORMAT_MPC2K, SF_FORMAT_PVF};

// Tried in this order when the input's sample format does not fit.
const int kFallbacks[] = {SF_FORMAT_FLOAT,   SF_FORMAT_PCM_24,         SF_FORMAT_PCM_16, SF_FORMAT_VORBIS,
                          SF_FORMAT_OPUS,    SF_FORMAT_MPEG_LAYER_III, SF_FORMAT_PCM_S8, SF_FORMAT_PCM_U8,
                          SF_FORMAT_DWVW_16, SF_FORMAT_DPCM_16};

// The name is matched exactly as typed. A 0 in subtypes is an empty slot, which
// chooseOutputFormat() skips. Two slots are needed for 8 bits because containers differ in sign:
// WAV takes the unsigned form, AIFF the signed one.
struct Bits {
    const char* name;
    int subtypes[2];  // the first the container takes
};

const Bits kBits[] = {
    {"8", {SF_FORMAT_PCM_S8, SF_FORMAT_PCM_U8}},
    {"16", {SF_FORMAT_PCM_16, 0}},
    {"24", {SF_FORMAT_PCM_24, 0}},
    {"32", {SF_FORMAT_PCM_32, 0}},
    {"float", {SF_FORMAT_FLOAT, 0}},
    {"double", {SF_FORMAT_DOUBLE, 0}},
};

// Sound Designer II keeps its header in a resource fork, which needs a file
// name; vsthost writes through a descriptor.
constexpr int kNeedsAName = SF_FORMAT_SD2;

std::vector<Container> containers() {
    std::vector<Container> all;
    std::vector<int> majors;
    int count = 0;
    sf_command(nullptr, SFC_GET_FORMAT_MAJOR_COUNT, &count, sizeof count);
    for (int i = 0; i < count; ++i) {
        SF_FORMAT_INFO info{};
        // The format field carries the list index into the call and the format code out of it.
        info.format = i;
        sf_command(nullptr, SFC_GET_FORMAT_MAJOR, &info, sizeof info);
        const std::string name = info.extension != nullptr ? info.extension : "";
        const int major = info.format & SF_FORMAT_TYPEMASK;
        if (major == kNeedsAName) {
            continue;
        }
        // Recorded even when the extension is empty or already taken, since the aliases below ask
        // whether the library has the container, not whether its name was free.
        majors.push_back(major);
        // The first one listed keeps a shared extension ("wav": Microsoft's, not NIST's).
        if (!name.empty() && std::none_of(all.begin(), all.end(), [&](const Container& c) { return c.name == name; })) {
            all.push_back({name, major, 0});
        }
    }
    for (const Container& alias : kAliases) {
        // An alias gives way to a name the library already lists, and is dropped when the library
        // lacks its container, so a build without MPEG does not offer "mp3".
        if (std::none_of(all.begin(), all.end(), [&](const Container& c) { return c.name == alias.name; }) &&
            std::find(majors.begin(), majors.end(), alias.major) != majors.end()) {
            all.push_back(alias);
        }
    }
    // Only for the messages: nameList() prints the names in this order.
    std::sort(all.begin(), all.end(), [](const Container& a, const Container& b) { return a.name < b.name; });
    return all;
}

bool streamable(int major) {
    return std::find(std::begin(kStreamable), std::end(kStreamable), major) != std::end(kStreamable);
}

std::string nameList(const std::vector<Container>& list, bool streamOnly) {
    std::string names;
    for (const Container& c : list) {
        if (!streamOnly || streamable(c.major)) {
            names += (names.empty() ? "" : ", ") + c.name;
        }
    }
    return names;
}

std::string lowered(std::string text) {
    // Taking unsigned char matters: std::tolower is undefined for negative values, which bytes
    // above 127 can be as plain char.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Only the part after the last slash counts, so "a.b/take" has no extension. A leading dot marks a
// hidden file, so ".wav" has none either, while "Take.WAV" gives "wav".
std::string extensionOf(const std::string& path) {
    const std::string base = path.substr(path.find_last_of('/') + 1);
    const auto dot = base.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? "" : lowered(base.substr(dot + 1));
}

std::string containerWanted(const OutputFormatRequest& request) {
    if (request.container) {
        return lowered(*request.container);
    }
    // Standard output or a pipe such as /dev/fd/N has no name to go by; AU
    // streams and keeps any sample format.
    const std::string extension = extensionOf(request.path);
    return request.path == "-" || (request.streamed && extension.empty()) ? "au" : extension;
}

Container findContainer(const OutputFormatRequest& request) {
    const std::vector<Container> all = containers();
    const std::string wanted = containerWanted(request);
    const auto found = std::find_if(all.begin(), all.end(), [&](const Container& c) { return c.name == wanted; });
    if (found == all.end()) {
        // An empty name reaches this point too, because containers() holds no empty names for it
        // to match.
        const std::string what = request.container ? "unknown --format \"" + *request.container + "\""
                                 : wanted.empty()  ? request.path + " has no extension to choose a file format by"
                                                   : request.path + ": unknown file type \"." + wanted + "\"";
        throw UsageError(what + " (known: " + nameList(all, false) + (request.container ? ")" : "; or give --format)"));
    }
    if (request.streamed && !streamable(found->major)) {
        throw UsageError(request.path + ": a ." + found->name + " file cannot be streamed; use --format with one of " +
                         nameList(all, true));
    }
    // Returned by value, as the list it was found in ends with this function.
    return *found;
}

const Bits* findBits(const std::optional<std::string>& bits) {
    if (!bits) {
        return nullptr;
    }
    for (const Bits& b : kBits) {
        if (*bits == b.name) {
            // Points into the static table, so it stays valid for the caller; null is kept for an
            // absent --bits.
            return &b;
        }
    }
    throw UsageError("bad --bits \"" + *bits + "\" (8, 16, 24, 32, float or double)");
}

}  // namespace

bool formatTakes(int format, int channels, int sampleRate) {
    SF_INFO info{};
    info.format = format;
    info.channels = channels;
    info.samplerate = sampleRate;
    return sf_format_check(&info) != 0;
}

// Both results are dropped; the calls are made for the exceptions they throw.
void checkOutputFormatRequest(const OutputFormatRequest& request) {
    findContainer(request);
    findBits(request.bits);
}

int chooseOutputFormat(const OutputFormatRequest& request, int inputFormat, int channels, int sampleRate) {
    const Container container = findContainer(request);
    const Bits* bits = findBits(request.bits);
    std::vector<int> candidates;
    // An explicit --bits outranks the subtype tied to an alias and gets no fallbacks: "mp3" with
    // --bits 16 is refused instead of quietly becoming Layer III.
    if (bits != nullptr) {
        candidates.assign(std::begin(bits->subtypes), std::end(bits->subtypes));
    } else if (container.subtype != 0) {
        candidates.push_back(container.subtype);
    } else {
        // The mask leaves only the sample format, dropping the input's container and byte order. A
        // 32-bit integer input going to FLAC fails as PCM_32, then as float, and settles on
        // PCM_24; going to Ogg, it falls through to Vorbis.
        candidates.push_back(inputFormat & SF_FORMAT_SUBMASK);
        candidates.insert(candidates.end(), std::begin(kFallbacks), std::end(kFallbacks));
    }
    for (const int subtype : candidates) {
        // The first accepted candidate wins, so the order of the list is the order of preference.
        // Channels and rate are part of the test, so the same container can yield different sample
        // formats for different sounds.
        if (subtype != 0 && formatTakes(container.major | subtype, channels, sampleRate)) {
            return container.major | subtype;
        }
    }
    const std::string shape = std::to_string(channels) + "-channel " + std::to_string(sampleRate) + " Hz";
    throw HostError("cannot write " + request.path + ": a ." + container.name + " file cannot hold " +
                    (bits != nullptr ? std::string(bits->name) + "-bit " : "") + shape + " sound");
}

std::string containerName(int format) {
    // libsndfile's own extension first ("aiff", not "aif").
    int count = 0;
    sf_command(nullptr, SFC_GET_FORMAT_MAJOR_COUNT, &count, sizeof count);
    for (int i = 0; i < count; ++i) {
        SF_FORMAT_INFO info{};
        info.format = i;
        sf_command(nullptr, SFC_GET_FORMAT_MAJOR, &info, sizeof info);
        // Compares containers only, so the sample format and byte order in the argument do not
        // matter.
        if ((info.format & SF_FORMAT_TYPEMASK) == (format & SF_FORMAT_TYPEMASK) && info.extension != nullptr) {
            return info.extension;
        }
    }
    return "?";
}

// Looks at the sample format alone, whatever the container. Float, double and the compressed
// codecs give 0, so a nonzero result also tells a caller that samples are stored as plain
// integers.
int pcmBits(int format) {
    switch (format & SF_FORMAT_SUBMASK) {
        case SF_FORMAT_PCM_S8:
        case SF_FORMAT_PCM_U8: return 8;
        case SF_FORMAT_PCM_16: return 16;
        case SF_FORMAT_PCM_24: return 24;
        case SF_FORMAT_PCM_32: return 32;
        default: return 0;
    }
}

}  // namespace vsthost
