// The host callback the checks give plug-ins: vsthost's usual answers, plus
// a way to call setParameter again from inside audioMasterAutomate, the way
// some hosts echo automation back.
#pragma once

#include <cstdint>

#include "vst/plugin_abi.h"

namespace vsthost {

struct AutomationLog {
    int32_t automations = 0;  // audioMasterAutomate calls received
    int32_t reentries = 0;    // setParameter calls made from inside them
    int32_t refused = 0;      // automations arriving at depth 1, not echoed again
};

// While on, each audioMasterAutomate echoes setParameter(index, value), at a
// depth of one at most.
void setAutomationEcho(bool on);
AutomationLog automationLog();
void resetAutomationLog();

intptr_t VST_CALLBACK checkHostCallback(AEffect* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr,
                                        float opt);

}  // namespace vsthost
