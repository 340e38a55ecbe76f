/*
 * Checks once, at construction, that a file's channels can feed the plug-in's inputs, then copies
 * each block from interleaved to one buffer per input. The constructor refuses unsupported shapes,
 * so spread() has no error path and picks its loop from the two counts alone.
 */
#include "host/render/channel_map.h"

#include <algorithm>

#include "host/common/host_error.h"

namespace vsthost {
namespace {

std::string channels(int count) { return std::to_string(count) + (count == 1 ? " channel" : " channels"); }

}  // namespace

ChannelMap::ChannelMap(int fileChannels, int pluginInputs, const std::string& inputPath, ChannelMix mix)
    : fileChannels(fileChannels), pluginInputs(pluginInputs) {
    // This comes first because a mono file would otherwise pass the next test with no input to go
    // to.
    if (pluginInputs == 0) {
        throw HostError("the plug-in takes no audio input (an instrument?), so it cannot process " + inputPath);
    }
    if (fileChannels == pluginInputs || fileChannels == 1) {
        return;
    }
    if (pluginInputs == 1) {
        if (mix == ChannelMix::mix) {
            return;
        }
        throw HostError(inputPath + " has " + channels(fileChannels) +
                        " but the plug-in takes 1; --channels mix mixes them down");
    }
    throw HostError(inputPath + " has " + channels(fileChannels) + " but the plug-in takes " + channels(pluginInputs) +
                    " (a mono file goes to every input; otherwise the counts must match)");
}

void ChannelMap::spread(const float* interleaved, float* const* inputs, std::size_t frames) const {
    const auto stride = static_cast<std::size_t>(fileChannels);
    // A channel at a time: the loops a compiler makes fast, for the common
    // shapes of a render.
    if (fileChannels == pluginInputs) {
        for (int c = 0; c < pluginInputs; ++c) {
            float* to = inputs[c];
            const float* from = interleaved + c;
            for (std::size_t i = 0; i < frames; ++i) {
                // With two channels, frame 3 of channel 1 is interleaved[1 + 3 * 2], the eighth
                // sample.
                to[i] = from[i * stride];
            }
        }
    } else if (fileChannels == 1) {
        for (int c = 0; c < pluginInputs; ++c) {
            std::copy(interleaved, interleaved + frames, inputs[c]);
        }
    } else {
        // The constructor lets only a single-input plug-in get here, so filling inputs[0] is
        // enough. Dividing by the channel count keeps the mix within the range of its sources: 0.5
        // and 1.0 give 0.75.
        for (std::size_t i = 0; i < frames; ++i) {
            const float* frame = interleaved + i * stride;
            float sum = 0.0f;
            for (std::size_t c = 0; c < stride; ++c) {
                sum += frame[c];
            }
            inputs[0][i] = sum / static_cast<float>(fileChannels);
        }
    }
}

}  // namespace vsthost
