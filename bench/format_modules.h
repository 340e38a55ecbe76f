// Each built module loaded as its hosts load it (the VST 2.4 record, the LV2
// descriptor, the CLAP entry and factory, the VST3 factory), an instance made
// and started, and one processing call of stereo audio with no events, for
// benchmarks that compare the formats' cost per call.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Two input and two output channels of up to `frames` frames, the caller's.
struct StereoBuffers {
    float* in[2];
    float* out[2];
};

class FormatModule {
public:
    virtual ~FormatModule() = default;
    // [audio] One call of n frames, with no parameter change or event.
    virtual void process(int32_t n) = 0;
};

struct FormatEntry {
    std::string name;  // "vst2", "lv2", "clap", "vst3"
    std::function<std::unique_ptr<FormatModule>(const StereoBuffers&, int32_t maxFrames)> load;
};

// [main] The formats this build has; a load throws when its module does not load.
std::vector<FormatEntry> formatEntries();
