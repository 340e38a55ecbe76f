// The host's side of a Win32 editor test: its message loop, and top-level
// windows of a window class of its own for the editor's parent.
#pragma once

#include <windows.h>

namespace wintest {

// The host's message loop: whatever is queued now.
inline void pumpMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// A top-level window of class `className` (registered at its first use) at
// (x, y) with a client area of width x height, shown or not, its first
// messages handled; null if the class cannot be registered.
inline HWND hostTopLevel(const wchar_t* className, const wchar_t* title, int x, int y, int width, int height,
                         bool shown) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = className;
    if (RegisterClassExW(&windowClass) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return nullptr;
    RECT frame{0, 0, width, height};
    AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
    const HWND window = CreateWindowExW(0, className, title, WS_OVERLAPPEDWINDOW | (shown ? WS_VISIBLE : 0), x, y,
                                        frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                                        GetModuleHandleW(nullptr), nullptr);
    pumpMessages();
    return window;
}

}  // namespace wintest
