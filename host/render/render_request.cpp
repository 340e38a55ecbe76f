/*
 * Turns the parsed command line into a RenderRequest, throwing UsageError at the first option that
 * is malformed. Each option is checked by itself first; then the file names are compared with each
 * other, and last the output format is checked, since that needs the path, container, bits and
 * stream flag together. The file system is only asked about paths here; no sound, plug-in or
 * picture is opened.
 */
#include "host/render/render_request.h"

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "host/common/file_identity.h"
#include "host/common/host_error.h"
#include "host/common/seconds_option.h"
#include "host/render/shown_value.h"

namespace vsthost {
namespace {

int32_t parseBlockSize(const std::string& text) {
    const std::optional<double> value = parseNumber(text);
    // The floor test refuses fractions such as 2.5, and NaN too, which equals nothing. The range
    // test comes before the cast, so the value is sure to fit an int32_t.
    if (!value || *value != std::floor(*value) || *value < 1 || *value > kMaxBlockSize) {
        throw UsageError("bad --block \"" + text + "\" (a frame count from 1 to " + std::to_string(kMaxBlockSize) +
                         ")");
    }
    return static_cast<int32_t>(*value);
}

// A value is normalised, as a VST 2.4 parameter lives in 0..1, or a quantity
// in the parameter's unit, which the render finds among its value texts.
ParameterSetting parseSetting(const std::string& setting) {
    // The last '=' splits, so a name may hold one.
    const auto equals = setting.rfind('=');
    // An empty name is refused along with a missing '='. With two of them, "a=b=0.5" gives the key
    // "a=b" and the value 0.5.
    if (equals == std::string::npos || equals == 0) {
        throw UsageError("bad --set \"" + setting + "\" (INDEX=VALUE or NAME=VALUE)");
    }
    ParameterSetting parsed;
    parsed.key = setting.substr(0, equals);
    parsed.text = setting;
    const std::string text = setting.substr(equals + 1);
    const std::string advice = " (a number from 0 to 1, or a value in the parameter's unit such as -6dB or 90deg)";
    UnitQuantity quantity;
    if (!parseUnitQuantity(text, quantity)) {
        throw UsageError("bad value in --set " + setting + advice);
    }
    // With a unit the number is kept as a quantity and not held to 0..1; value stays 0 until the
    // render looks up the matching setting.
    if (!quantity.unit.empty()) {
        parsed.unit = quantity.unit;
        parsed.quantity = quantity.number;
        return parsed;
    }
    // strtof rounds the decimal once, straight to the float.
    char* end = nullptr;
    // strtof sets errno on a range error but does not clear it on success, so an old error would
    // otherwise refuse a good number.
    errno = 0;
    parsed.value = std::strtof(text.c_str(), &end);
    if (*end != '\0' || errno != 0 || parsed.value < 0.0f || parsed.value > 1.0f) {
        throw UsageError("bad value in --set " + setting + advice);
    }
    return parsed;
}

// An existing FIFO or socket is written to as it is, and cannot seek.
bool isStream(const std::string& path) {
    struct stat info {};
    // A path that does not exist yet fails stat and counts as an ordinary file.
    return stat(resolveLinks(path).c_str(), &info) == 0 && (S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode));
}

}  // namespace

RenderRequest parseRenderRequest(const ParsedArgs& args) {
    RenderRequest request;
    request.pluginPath = args.positionals.at(0);
    request.inputPath = args.positionals.at(1);
    request.outputPath = args.positionals.at(2);
    request.program = args.value("program");
    if (request.program && request.program->empty()) {
        throw UsageError("empty --program");
    }
    for (const std::string& setting : args.values("set")) {
        request.settings.push_back(parseSetting(setting));
    }
    request.scopePath = args.value("scope");
    if (request.scopePath && request.scopePath->empty()) {
        throw UsageError("empty --scope");
    }
    if (const auto block = args.value("block")) {
        request.blockSize = parseBlockSize(*block);
    }
    if (const auto channels = args.value("channels")) {
        if (*channels != "mix" && *channels != "refuse") {
            throw UsageError("bad --channels \"" + *channels + "\" (mix or refuse)");
        }
        // Only the two accepted words get this far, so whatever is not "mix" is "refuse".
        request.channels = *channels == "mix" ? ChannelMix::mix : ChannelMix::refuse;
    }
    request.tailSeconds = secondsOption(args, "tail", 0.0, true);
    request.timeoutSeconds = secondsOption(args, "timeout", kDefaultLoadTimeout, false);
    request.acceptTruncated = args.has("accept-truncated");

    if (request.scopePath) {
        requirePngName("--scope", *request.scopePath);
    }
    // The flag marks the files the run writes, OUT and the scope picture, as against those it only
    // reads.
    std::vector<NamedFile> files{
        {"PLUGIN", request.pluginPath, false}, {"IN", request.inputPath, false}, {"OUT", request.outputPath, true}};
    if (request.scopePath) {
        files.push_back({"--scope", *request.scopePath, true});
    }
    requireDistinctFiles(files);

    request.format.path = request.outputPath;
    request.format.container = args.value("format");
    request.format.bits = args.value("bits");
    // "-" is standard output, so it is settled before isStream would look it up as a file name.
    request.format.streamed = request.outputPath == "-" || isStream(request.outputPath);
    checkOutputFormatRequest(request.format);
    return request;
}

}  // namespace vsthost
