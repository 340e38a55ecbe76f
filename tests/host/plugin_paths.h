// Where the built binaries and the system files the tests use are.
#pragma once

#include "test_paths.h"

namespace hosttest {

using testpaths::kFakeBadMagicPlugin;
using testpaths::kFakeGainPlugin;
using testpaths::kFakeMonoPlugin;
using testpaths::kFakeNullPlugin;
// Crash in the entry point, or in processReplacing once rendering has begun.
using testpaths::kFakeCrashEntryPlugin;
using testpaths::kFakeCrashProcessPlugin;
// Never returns from effOpen.
using testpaths::kFakeHangPlugin;
using testpaths::kNonPluginLibrary;
// Empty when the build has no wideon target.
using testpaths::kWideonPlugin;
// From Debian's dpf-plugins-vst: a plain stereo effect and a mono one.
constexpr const char* kDpfStereoPlugin = "/usr/lib/vst/PingPongPan-vst.so";
constexpr const char* kDpfMonoPlugin = "/usr/lib/vst/CycleShifter-vst.so";

}  // namespace hosttest
