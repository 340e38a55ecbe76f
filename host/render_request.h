// What a render run was asked to do, checked before any file is opened.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/args.h"

namespace vsthost {

struct ParameterSetting {
    std::string key;  // index or name
    float value;
};

struct RenderRequest {
    std::string pluginPath;
    std::string inputPath;
    std::string outputPath;
    std::optional<std::string> scopePath;  // a picture of input and output too
    std::optional<std::string> program;
    std::vector<ParameterSetting> settings;  // applied in this order
    int32_t blockSize = 512;
};

constexpr int32_t kMaxBlockSize = 65536;

// Throws UsageError for a bad --block, --set or --program.
RenderRequest parseRenderRequest(const ParsedArgs& args);

}  // namespace vsthost
