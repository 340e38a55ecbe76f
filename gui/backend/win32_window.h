// A child window of the host's HWND, reporting paint and input to
// WindowEvents. The host's own message loop delivers every message, at any
// time and not only inside idle; the host may even close the editor (and so
// delete this window) from inside one of the reports.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>

#include "gui/platform_window.h"

class Win32Window final : public PlatformWindow {
public:
    // [ui] Creates the window; created() says whether that worked. Joins OLE
    // on this thread for the kit's drag and drop (no drop target is
    // registered: the editor accepts no drops).
    Win32Window(HWND parent, int32_t width, int32_t height, WindowEvents& events);
    // [ui] Destroys the window; the last window of the module unregisters its class.
    ~Win32Window() override;
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    bool created() const { return window != nullptr; }
    // [any] Deletes `doomed` on the thread that made it, where alone its
    // window can be destroyed and OLE left: a host may close the effect, and
    // with it the editor, from another thread, then unload the module. From
    // another thread it waits for no message to be taken (the window's
    // thread may be waiting for this one): the window reports nothing more
    // from here on, the deletion is posted to the window, and the module
    // stays loaded until the window is gone and its thread has left the
    // module's code, so no message of it can reach unloaded code. It waits
    // only while that thread paints the window (the reports that can reach
    // the host keep the frame, and so this window, alive, and the frame then
    // deletes it on its own thread).
    static void deleteOnItsThread(std::unique_ptr<Win32Window> doomed);

    // Defined with the surfaces it shows in place, in win32_gdiplus.cpp.
    void present(DrawSurface& surface, const CRect& area) override;
    // [ui] Nothing to do: the host's message loop dispatches our messages.
    void pumpEvents() override {}
    void resize(int32_t width, int32_t height) override;
    void* nativeHandle() const override { return window; }
    // A timer of the window's own (WM_TIMER from the host's message loop);
    // destroying the window gives it back too.
    bool startIdleTimer(uint32_t periodMs, IdleTimerClient& client) override;
    void stopIdleTimer() override;

    // [ui] Shows `area` of premultiplied blue, green, red, alpha rows (over
    // black) at the same place in the window: into the DC of the paint being
    // answered, or the window's own.
    void put(const uint8_t* rows, int32_t stride, int32_t width, int32_t height, const CRect& area);

private:
    // The way from the window to its frame. A message being handled holds
    // the lock (it outlives the window, which a report may delete); a close
    // from another thread cuts the way under it, so no report starts after.
    struct Reports {
        Reports() { InitializeCriticalSection(&lock); }
        ~Reports() { DeleteCriticalSection(&lock); }
        Reports(const Reports&) = delete;
        Reports& operator=(const Reports&) = delete;
        CRITICAL_SECTION lock;
        bool cut = false;
    };

    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM w, LPARAM l);
    LRESULT handle(HWND hwnd, UINT message, WPARAM w, LPARAM l);
    LRESULT report(HWND hwnd, UINT message, WPARAM w, LPARAM l);
    // After the cut, on the window's thread: the posted deletion, or the
    // host destroying the window before it took that.
    LRESULT handleCut(HWND hwnd, UINT message, WPARAM w, LPARAM l);
    // classLeftAfter: this window, when it is still being destroyed.
    static void deleteCut(Win32Window* self, HWND classLeftAfter);
    // An answer, or none for DefWindowProc. `gone` turns true when this
    // window was deleted meanwhile: nothing of it may be touched then.
    std::optional<LRESULT> dispatch(UINT message, WPARAM w, LPARAM l, const bool& gone);
    void paint(HDC dc, const CRect& area, const bool& gone);
    void press(uint32_t button, WPARAM w, LPARAM l);
    void release(uint32_t button, WPARAM w, LPARAM l);

    HWND window = nullptr;
    WindowEvents& events;
    CRect bounds;
    HDC paintDC = nullptr;                  // while answering WM_PAINT or WM_PRINTCLIENT
    uint32_t pressed = 0;                   // buttons pressed in the window and not yet released
    CPoint lastPoint;                       // of the latest mouse message
    bool* goneFlag = nullptr;               // of the innermost message being handled
    IdleTimerClient* idleClient = nullptr;  // while the idle timer runs
    bool classJoined = false;
    bool oleJoined = false;
    DWORD oleThread = 0;  // the thread that joined OLE
    std::shared_ptr<Reports> reports = std::make_shared<Reports>();
    HMODULE pinned = nullptr;  // the module's reference a cut takes, given back when the window is gone
};
