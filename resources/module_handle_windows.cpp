#include <windows.h>

#include "resources/module_handle.h"

// The statically linked C++ runtime's emergency exception pool (about 73 kB,
// taken when the module loads) is given back by this function of its own,
// made for leak checkers.
namespace __gnu_cxx {
void __freeres();
}

namespace {
HINSTANCE gModuleHandle = nullptr;
}

// The loader's notifications: process and thread, attach and detach. Nothing
// else may happen here (loader lock) but freeing what the module holds.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    gModuleHandle = instance;
    // Unloaded by FreeLibrary (no reserved pointer), with the process living
    // on: the pool goes with the module, or every load of it would leave one
    // behind. At the process's end (a reserved pointer) nothing is freed:
    // other threads are gone mid-work and the memory goes with the process.
    if (reason == DLL_PROCESS_DETACH && reserved == nullptr) __gnu_cxx::__freeres();
    return TRUE;
}

void* moduleHandle() { return gModuleHandle; }
