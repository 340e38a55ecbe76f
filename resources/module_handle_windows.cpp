#include <windows.h>

#include "resources/module_handle.h"

namespace {
HINSTANCE gModuleHandle = nullptr;
}

// The loader's notifications: process and thread, attach and detach. Nothing
// else may happen here (loader lock).
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD /*reason*/, LPVOID /*reserved*/) {
    gModuleHandle = instance;
    return TRUE;
}

void* moduleHandle() { return gModuleHandle; }
