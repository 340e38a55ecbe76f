// What the module exports: the factory, and the loader's entry and exit
// (ModuleEntry/ModuleExit on Linux, InitDll/ExitDll on Windows), which have
// nothing to set up or tear down.
#include "vst3/plugin_factory.h"

#if defined(_WIN32)
#define VST3_EXPORT __declspec(dllexport)
#else
#define VST3_EXPORT __attribute__((visibility("default")))
#endif

extern "C" {

VST3_EXPORT vst3::IPluginFactory2* VST3_CALL GetPluginFactory() { return vst3::acquireFactory(); }

#if defined(_WIN32)
VST3_EXPORT bool InitDll() { return true; }
VST3_EXPORT bool ExitDll() { return true; }
#else
VST3_EXPORT bool ModuleEntry(void*) { return true; }
VST3_EXPORT bool ModuleExit() { return true; }
#endif
}
