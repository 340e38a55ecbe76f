// What the module exports: the factory, and the loader's entry and exit
// (ModuleEntry/ModuleExit on Linux, InitDll/ExitDll on Windows), which have
// nothing to set up or tear down.
#include "engine/module_export.h"
#include "vst3/plugin_factory.h"

extern "C" {

WIDEON_EXPORT vst3::IPluginFactory2* VST3_CALL GetPluginFactory() { return vst3::acquireFactory(); }

#if defined(_WIN32)
WIDEON_EXPORT bool InitDll() { return true; }
WIDEON_EXPORT bool ExitDll() { return true; }
#else
WIDEON_EXPORT bool ModuleEntry(void*) { return true; }
WIDEON_EXPORT bool ModuleExit() { return true; }
#endif
}
