// How a module marks the functions and data a host looks up in it: exported
// from the DLL on Windows, of default visibility on Linux, where everything
// else is hidden and each module's export list keeps these alone.
#pragma once

#if defined(_WIN32)
#define WIDEON_EXPORT __declspec(dllexport)
#else
#define WIDEON_EXPORT __attribute__((visibility("default")))
#endif
