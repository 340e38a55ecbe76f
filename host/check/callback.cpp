/*
 * Answers audioMasterAutomate here and passes the other opcodes on to hostCallback. While the echo
 * is on, an automation is sent straight back through setParameter.
 */
#include "host/check/callback.h"

#include "host/common/host_callback.h"

namespace vsthost {
namespace {

// Process-wide like vsthost's callback: the checking child runs one check,
// on one thread, at a time.
bool gEcho = false;
int gDepth = 0;
AutomationLog gLog;

void echoAutomation(AEffect* effect, int32_t index, float value) {
    if (!gEcho || effect == nullptr || effect->setParameter == nullptr) {
        return;
    }
    if (gDepth > 0) {
        ++gLog.refused;
        return;
    }
    // Raised before the call because the plug-in may automate again from inside setParameter. One
    // such nested automation leaves automations 2, reentries 1 and refused 1.
    ++gDepth;
    ++gLog.reentries;
    effect->setParameter(effect, index, value);
    --gDepth;
}

}  // namespace

void setAutomationEcho(bool on) { gEcho = on; }
AutomationLog automationLog() { return gLog; }
void resetAutomationLog() { gLog = {}; }

intptr_t VST_CALLBACK checkHostCallback(AEffect* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr,
                                        float opt) {
    if (opcode == audioMasterAutomate) {
        ++gLog.automations;
        echoAutomation(effect, index, opt);
        return 0;
    }
    return hostCallback(effect, opcode, index, value, ptr, opt);
}

}  // namespace vsthost
