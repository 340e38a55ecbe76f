// systemScale on Windows: the DPI of the window the editor lives in (96 is
// 1), as the system gives it to DPI-aware windows.
#include <windows.h>

#include "gui/backend.h"

double systemScale(void* parent) {
    auto* window = static_cast<HWND>(parent);
    if (window == nullptr || !IsWindow(window)) return 1.0;
    // GetDpiForWindow is Windows 10's (1607): looked up, so older systems still load the module.
    using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
    UINT dpi = 0;
    if (HMODULE user = GetModuleHandleW(L"user32.dll"))
        if (auto get = reinterpret_cast<GetDpiForWindowFunction>(
                reinterpret_cast<void*>(GetProcAddress(user, "GetDpiForWindow"))))
            dpi = get(window);
    if (dpi == 0) {
        if (HDC dc = GetDC(window)) {
            dpi = static_cast<UINT>(GetDeviceCaps(dc, LOGPIXELSX));
            ReleaseDC(window, dc);
        }
    }
    return dpi > 0 ? dpi / 96.0 : 1.0;
}
