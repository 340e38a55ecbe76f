#include "host/common/host_callback.h"

namespace vsthost {
namespace {

constexpr intptr_t kHostVstVersion = 2400;

double gSampleRate = 44100.0;
int32_t gBlockSize = 512;
NotificationSink gSink = nullptr;

}  // namespace

void setHostSampleRate(double rate) { gSampleRate = rate; }
void setHostBlockSize(int32_t frames) { gBlockSize = frames; }
void setNotificationSink(NotificationSink sink) { gSink = sink; }

intptr_t VST_CALLBACK hostCallback(AEffect* effect, int32_t opcode, int32_t index, intptr_t /*value*/, void* /*ptr*/,
                                   float opt) {
    switch (opcode) {
        case audioMasterAutomate:
        case audioMasterBeginEdit:
        case audioMasterEndEdit:
            if (gSink == nullptr) return 0;
            gSink(opcode, index, opt);
            return 1;
        case audioMasterVersion: return kHostVstVersion;
        case audioMasterGetSampleRate: return static_cast<intptr_t>(gSampleRate);
        case audioMasterGetBlockSize: return gBlockSize;
        case audioMasterCurrentId:
            // Plug-ins ask this from inside their entry point, before the
            // record is handed over: the effect may well be null then.
            return effect != nullptr ? effect->uniqueID : 0;
        default: return 0;
    }
}

}  // namespace vsthost
