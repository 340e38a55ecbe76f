// The saved state through the host's streams: the engine's state by symbol
// (engine/state_codec.h), which also reads the module's earlier 32-byte
// "WdOn" states. The program is kNoProgram: CLAP hosts keep presets
// themselves.
#pragma once

#include "clap/clap_abi.h"
#include "engine/state_codec.h"

// [main] Writes the state, however few bytes each write takes; false when a
// write fails or takes none.
bool writeState(const ClapOutputStream* stream, const SavedState& state);

// [main] Reads a state to the stream's end, however few bytes each read
// gives; true with state written only for one whole state the engine reads.
// state is untouched otherwise.
bool readState(const ClapInputStream* stream, SavedState& state);
