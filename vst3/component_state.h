// The component's saved state through the host's streams: the engine's
// state by symbol (engine/state_codec.h) with the program last selected and
// the values as they are now (edits after the selection included). It also
// reads the module's earlier 36-byte "Wdn3" states.
#pragma once

#include "engine/state_codec.h"
#include "vst3/vst3_interfaces.h"

namespace vst3 {

// [ui] Writes the state whole; false when the stream takes less.
bool writeComponentState(IBStream* stream, const SavedState& state);

// [ui] Reads the stream to its end; true, with state written, only for one
// whole state the engine reads. state is untouched otherwise.
bool readComponentState(IBStream* stream, SavedState& state);

}  // namespace vst3
