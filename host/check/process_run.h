// One processReplacing call under watch: the buffers guarded, the output
// frames marked beforehand, the result checked afterwards.
#pragma once

#include <cstdint>

#include "host/check/input_signals.h"

namespace vsthost {

class CheckContext;
class CheckInstance;

// Fails the check for samples written outside the n frames of any buffer,
// for output frames left unwritten, and, with finite input, for output that
// is not finite.
void processOnce(CheckContext& context, const CheckInstance& instance, const InputSignal& signal, int32_t frames,
                 bool inPlace);

}  // namespace vsthost
