// The one callback vsthost hands to every plug-in, and the few facts it reports.
#pragma once

#include <cstdint>

#include "vst/plugin_abi.h"

namespace vsthost {

// Process-wide because a plug-in calls back before its record exists, so there
// is no instance to hang these on; vsthost runs one plug-in at a time.
void setHostSampleRate(double rate);
void setHostBlockSize(int32_t frames);

// Hears the plug-in's parameter notifications: audioMasterAutomate (with the
// new value), audioMasterBeginEdit and audioMasterEndEdit. None by default.
using NotificationSink = void (*)(int32_t opcode, int32_t index, float value);
void setNotificationSink(NotificationSink sink);

intptr_t VST_CALLBACK hostCallback(AEffect* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr,
                                   float opt);

}  // namespace vsthost
