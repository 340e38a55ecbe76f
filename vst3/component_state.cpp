#include "vst3/component_state.h"

#include <vector>

#include "vst3/state_stream.h"

namespace vst3 {

bool writeComponentState(IBStream* stream, const SavedState& state) {
    const std::vector<unsigned char> bytes = encodeState(state);
    return writeStream(stream, bytes.data(), static_cast<int32_t>(bytes.size()));
}

bool readComponentState(IBStream* stream, SavedState& state) {
    // One byte more than the largest state, so a longer stream shows.
    std::vector<unsigned char> bytes(kMaxStateSize + 1);
    const int32_t size = readStream(stream, bytes.data(), static_cast<int32_t>(bytes.size()));
    return size >= 0 && static_cast<std::size_t>(size) <= kMaxStateSize &&
           decodeState(bytes.data(), static_cast<std::size_t>(size), state);
}

}  // namespace vst3
