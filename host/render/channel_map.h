// How a file's channels feed a plug-in's inputs. The rule, as the README has
// it: as many channels as inputs go one to one; a mono file goes to every
// input; several channels into a single input are mixed (their mean) when
// asked, else refused; anything else is refused. The output file has one
// channel per plug-in output.
#pragma once

#include <cstddef>
#include <string>

namespace vsthost {

enum class ChannelMix {
    refuse,
    mix
};

class ChannelMap {
public:
    // Throws HostError naming `inputPath` when the rule has no answer.
    ChannelMap(int fileChannels, int pluginInputs, const std::string& inputPath, ChannelMix mix);

    // [main] Fills the plug-in's input buffers (`pluginInputs` of them) with
    // `frames` interleaved frames of the file.
    void spread(const float* interleaved, float* const* inputs, std::size_t frames) const;

private:
    int fileChannels;
    int pluginInputs;
};

}  // namespace vsthost
