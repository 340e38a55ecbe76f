// What a render run was asked to do, checked before any file is opened.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/common/args.h"
#include "host/render/channel_map.h"
#include "host/common/crash_guard.h"
#include "host/render/output_format.h"

namespace vsthost {

struct ParameterSetting {
    std::string key;      // index or name
    float value = 0.0f;   // normalised, when no unit is given
    std::string unit;     // as typed ("dB", "deg"), or empty
    double quantity = 0;  // in that unit: found among the plug-in's value texts
    std::string text;     // the setting as given, for messages
};

struct RenderRequest {
    std::string pluginPath;
    std::string inputPath;
    std::string outputPath;
    std::optional<std::string> scopePath;  // a picture of input and output too
    std::optional<std::string> program;
    std::vector<ParameterSetting> settings;  // applied in this order
    int32_t blockSize = 512;
    OutputFormatRequest format;
    ChannelMix channels = ChannelMix::refuse;
    double tailSeconds = 0.0;                     // silence run through after the input, for a reverb's tail
    double timeoutSeconds = kDefaultLoadTimeout;  // for loading the plug-in and effOpen
    bool acceptTruncated = false;                 // render what a file cut short holds
};

constexpr int32_t kMaxBlockSize = 65536;

// Throws UsageError for a bad option, or outputs that would overwrite an
// input, the plug-in or each other; nothing has been written yet.
RenderRequest parseRenderRequest(const ParsedArgs& args);

}  // namespace vsthost
