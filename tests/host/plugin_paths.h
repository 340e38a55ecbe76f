// Where the built binaries and the system files the tests use are.
#pragma once

namespace hosttest {

constexpr const char* kFakeGainPlugin = FAKE_GAIN_PLUGIN;
constexpr const char* kFakeMonoPlugin = FAKE_MONO_PLUGIN;
constexpr const char* kFakeNullPlugin = FAKE_NULL_PLUGIN;
constexpr const char* kFakeBadMagicPlugin = FAKE_BAD_MAGIC_PLUGIN;
// Crash in the entry point, or in processReplacing once rendering has begun.
constexpr const char* kFakeCrashEntryPlugin = FAKE_CRASH_ENTRY_PLUGIN;
constexpr const char* kFakeCrashProcessPlugin = FAKE_CRASH_PROCESS_PLUGIN;
// Never returns from effOpen.
constexpr const char* kFakeHangPlugin = FAKE_HANG_PLUGIN;
// A real shared library that is no plug-in.
constexpr const char* kNonPluginLibrary = NON_PLUGIN_LIBRARY;
// Empty when the build has no wideon target.
constexpr const char* kWideonPlugin = WIDEON_PLUGIN;
// From Debian's dpf-plugins-vst: a plain stereo effect and a mono one.
constexpr const char* kDpfStereoPlugin = "/usr/lib/vst/PingPongPan-vst.so";
constexpr const char* kDpfMonoPlugin = "/usr/lib/vst/CycleShifter-vst.so";

}  // namespace hosttest
