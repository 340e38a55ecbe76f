/*
 * Asks the dynamic linker which loaded object contains one of this code's own functions and keeps
 * its base address; a failed lookup leaves the stored value alone.
 */
#include <dlfcn.h>

#include "resources/module_handle.h"

namespace {

void* gModuleHandle = nullptr;

void storeModuleHandle() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&storeModuleHandle), &info)) gModuleHandle = info.dli_fbase;
}

// The loader's load and unload notifications.
__attribute__((constructor)) void onLoad() { storeModuleHandle(); }
__attribute__((destructor)) void onUnload() { storeModuleHandle(); }

}  // namespace

void* moduleHandle() { return gModuleHandle; }
