#include "gui/backend/win32_window.h"

#include <ole2.h>
#include <windowsx.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <new>

#include "gui/backend/win32_input.h"

namespace {

constexpr wchar_t kClassName[] = L"WideonKitFrame";
// Posted by deleteOnItsThread with the window's own object.
constexpr UINT kDeleteMessage = WM_USER + 1;
// The window's one timer, the idle one.
constexpr UINT_PTR kIdleTimerId = 1;

// The window class belongs to this module, registered with its first window
// and unregistered with its last: a host may unload the module and load it
// again, and a class left registered would point into the old code.
SRWLOCK classLock = SRWLOCK_INIT;
int classUsers = 0;

HINSTANCE thisModule() {
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&thisModule), &module);
    return module;
}

bool joinClass(WNDPROC procedure) {
    AcquireSRWLockExclusive(&classLock);
    if (classUsers == 0) {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = thisModule();
        windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
        windowClass.lpszClassName = kClassName;
        // No background brush: every paint covers the whole area it is asked for.
        if (RegisterClassExW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS) ++classUsers;
    } else {
        ++classUsers;
    }
    const bool joined = classUsers > 0;
    ReleaseSRWLockExclusive(&classLock);
    return joined;
}

void leaveClass() {
    AcquireSRWLockExclusive(&classLock);
    if (--classUsers == 0) UnregisterClassW(kClassName, thisModule());
    ReleaseSRWLockExclusive(&classLock);
}

CPoint pointFrom(LPARAM l) { return {GET_X_LPARAM(l), GET_Y_LPARAM(l)}; }

// The window procedure's calls under way, on every thread: while one is,
// the module must stay.
std::atomic<int> proceduresRunning{0};

struct ProcedureCall {
    ProcedureCall() { proceduresRunning.fetch_add(1); }
    ~ProcedureCall() { proceduresRunning.fetch_sub(1); }
    ProcedureCall(const ProcedureCall&) = delete;
    ProcedureCall& operator=(const ProcedureCall&) = delete;
};

// Returns when `threadId` runs none of the module's code and has no call of
// the window procedure under way (or has ended). Its last message handled,
// the thread still runs a few of the module's instructions on its way out
// of the procedure: it is stopped for a look at where it is.
void waitUntilOutOfModule(DWORD threadId) {
    const HANDLE thread = OpenThread(THREAD_SUSPEND_RESUME | THREAD_GET_CONTEXT | SYNCHRONIZE, FALSE, threadId);
    if (thread == nullptr) return;  // ended
    const auto base = reinterpret_cast<uintptr_t>(thisModule());
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const uintptr_t end = base + nt->OptionalHeader.SizeOfImage;
    while (WaitForSingleObject(thread, 0) != WAIT_OBJECT_0) {
        if (proceduresRunning.load() == 0 && SuspendThread(thread) != static_cast<DWORD>(-1)) {
            CONTEXT context{};
            context.ContextFlags = CONTEXT_CONTROL;
            const bool out = GetThreadContext(thread, &context) && (context.Rip < base || context.Rip >= end) &&
                             proceduresRunning.load() == 0;
            ResumeThread(thread);
            if (out) break;
        }
        Sleep(1);
    }
    CloseHandle(thread);
}

// What the thread that gives the module back waits for.
struct GiveBack {
    DWORD windowThread;
    HWND classLeftAfter;  // a window of the class still being destroyed, or null
};

// A thread of the module's own, holding the reference a cut took: it gives
// it back once the window's thread is out of the module, and ends in the
// same call, so it never returns into code that may be unloaded.
DWORD WINAPI giveBackModule(void* job) {
    const GiveBack giveBack = *static_cast<GiveBack*>(job);
    delete static_cast<GiveBack*>(job);
    if (giveBack.classLeftAfter != nullptr) {
        // A class with windows cannot be unregistered.
        while (IsWindow(giveBack.classLeftAfter)) Sleep(1);
        leaveClass();
    }
    waitUntilOutOfModule(giveBack.windowThread);
    FreeLibraryAndExitThread(thisModule(), 0);
}

// On the window's thread, its object deleted. Without a thread the
// reference (and the class, if it is left to the thread) is kept: the
// module then stays loaded, which is safe.
void giveBackWhenOut(HMODULE pinned, HWND classLeftAfter) {
    if (pinned == nullptr) return;
    auto* job = new (std::nothrow) GiveBack{GetCurrentThreadId(), classLeftAfter};
    if (job == nullptr) return;
    const HANDLE thread = CreateThread(nullptr, 0, giveBackModule, job, 0, nullptr);
    if (thread != nullptr)
        CloseHandle(thread);
    else
        delete job;
}

}  // namespace

Win32Window::Win32Window(HWND parent, int32_t width, int32_t height, WindowEvents& events)
    : events(events), bounds(0, 0, std::max(width, 1), std::max(height, 1)) {
    const HRESULT ole = OleInitialize(nullptr);
    oleJoined = ole == S_OK || ole == S_FALSE;  // S_FALSE: already initialised, still counted
    oleThread = GetCurrentThreadId();
    classJoined = joinClass(&Win32Window::windowProc);
    if (!classJoined || parent == nullptr) return;
    // windowProc stores `window` when the window is born.
    CreateWindowExW(0, kClassName, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, bounds.width(), bounds.height(),
                    parent, nullptr, thisModule(), this);
}

Win32Window::~Win32Window() {
    if (goneFlag != nullptr) *goneFlag = true;
    stopIdleTimer();
    if (window != nullptr) {
        const HWND hwnd = window;
        window = nullptr;
        // From here on the window's messages (WM_CAPTURECHANGED, WM_DESTROY) reach nobody.
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        if (GetCapture() == hwnd) ReleaseCapture();
        DestroyWindow(hwnd);
    }
    if (classJoined) leaveClass();
    // Never on another thread, whose own OLE use it would end (deleted there
    // only when the host destroyed the window first).
    if (oleJoined && GetCurrentThreadId() == oleThread) OleUninitialize();
}

LRESULT CALLBACK Win32Window::windowProc(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
    const ProcedureCall counted;
    if (message == WM_NCCREATE) {
        auto* self = static_cast<Win32Window*>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams);
        self->window = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self == nullptr) return DefWindowProcW(hwnd, message, w, l);
    if (message == kDeleteMessage && l == reinterpret_cast<LPARAM>(self) && self->reports->cut) {
        deleteCut(self, nullptr);
        return 0;
    }
    return self->handle(hwnd, message, w, l);
}

void Win32Window::deleteOnItsThread(std::unique_ptr<Win32Window> doomed) {
    if (!doomed) return;
    // Taken before the lock, as it takes the loader's; the host holds its
    // own while it closes the effect, so giving this back here unloads nothing.
    HMODULE pin = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCWSTR>(&thisModule), &pin);
    const std::shared_ptr<Reports> held = doomed->reports;
    EnterCriticalSection(&held->lock);
    const HWND hwnd = doomed->window;
    const DWORD owner = hwnd != nullptr ? GetWindowThreadProcessId(hwnd, nullptr) : 0;
    Win32Window* const handedOver =
        owner != 0 && owner != GetCurrentThreadId() && pin != nullptr ? doomed.release() : nullptr;
    if (handedOver != nullptr) {
        handedOver->pinned = pin;
        held->cut = true;
    }
    LeaveCriticalSection(&held->lock);
    if (handedOver != nullptr) {
        // The window's thread owns it now. Should the post fail, the window
        // is gone already (its WM_DESTROY did the deletion) or its queue is
        // full: the object and the module then stay, which is safe.
        PostMessageW(hwnd, kDeleteMessage, 0, reinterpret_cast<LPARAM>(handedOver));
        return;
    }
    if (pin != nullptr) FreeLibrary(pin);
    // This thread's window, or none left to carry the deletion (the host
    // destroyed it with its own): deleted here.
    doomed.reset();
}

void Win32Window::deleteCut(Win32Window* self, HWND classLeftAfter) {
    const HMODULE pinned = self->pinned;
    delete self;
    giveBackWhenOut(pinned, classLeftAfter);
}

LRESULT Win32Window::handle(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
    const std::shared_ptr<Reports> held = reports;  // this object may be deleted meanwhile
    EnterCriticalSection(&held->lock);
    const LRESULT answer = held->cut ? handleCut(hwnd, message, w, l) : report(hwnd, message, w, l);
    LeaveCriticalSection(&held->lock);
    return answer;
}

LRESULT Win32Window::handleCut(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
    if (message != WM_DESTROY) return DefWindowProcW(hwnd, message, w, l);
    // The host destroyed its window, and ours with it, before this thread
    // took the posted deletion, which goes with the window. The class is
    // left once the window is gone, by the thread that gives the module back.
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    window = nullptr;
    const bool classLater = classJoined;
    classJoined = false;
    deleteCut(this, classLater ? hwnd : nullptr);
    return 0;
}

bool Win32Window::startIdleTimer(uint32_t periodMs, IdleTimerClient& client) {
    if (window == nullptr || idleClient != nullptr) return false;
    const UINT period = std::clamp<UINT>(periodMs, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
    if (SetTimer(window, kIdleTimerId, period, nullptr) == 0) return false;
    idleClient = &client;
    return true;
}

void Win32Window::stopIdleTimer() {
    if (idleClient == nullptr) return;
    idleClient = nullptr;
    // None left when the host destroyed its window, and ours with it.
    if (window != nullptr) KillTimer(window, kIdleTimerId);
}

LRESULT Win32Window::report(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
    // The client, held from here to the end: the handling may stop the
    // timer and delete this window.
    IdleTimerClient* const client = idleClient;
    if (client != nullptr) client->messageBegins();
    // Messages nest (a report's callback may send more), so each level has
    // its own flag and passes a deletion on to the level around it.
    bool gone = false;
    bool* outer = goneFlag;
    goneFlag = &gone;
    std::optional<LRESULT> answer;
    if (message == WM_TIMER && w == kIdleTimerId) {
        if (client != nullptr) client->onIdleTimer();
        answer = 0;
    } else {
        answer = dispatch(message, w, l, gone);
    }
    LRESULT result = 0;
    if (gone) {
        if (outer != nullptr) *outer = true;
        result = answer.value_or(0);
    } else {
        goneFlag = outer;
        result = answer ? *answer : DefWindowProcW(hwnd, message, w, l);
    }
    if (client != nullptr) client->messageEnds();  // last: it may delete this window
    return result;
}

namespace {

// Windows 8.1's and 10's DPI-change messages, which older headers lack.
constexpr UINT kDpiChanged = 0x02e0;             // WM_DPICHANGED
constexpr UINT kDpiChangedAfterParent = 0x02e3;  // WM_DPICHANGED_AFTERPARENT

}  // namespace

std::optional<LRESULT> Win32Window::dispatch(UINT message, WPARAM w, LPARAM l, const bool& gone) {
    switch (message) {
        case WM_PAINT: {
            const HWND hwnd = window;
            PAINTSTRUCT ps;
            const HDC dc = BeginPaint(hwnd, &ps);
            if (dc != nullptr) paint(dc, {ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right, ps.rcPaint.bottom}, gone);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_PRINTCLIENT:
            // PrintWindow and screen tools capture the window this way.
            paint(reinterpret_cast<HDC>(w), bounds, gone);
            return 0;
        case WM_ERASEBKGND: return 1;  // the paint that follows covers everything
        case WM_LBUTTONDOWN: press(kLButton, w, l); return 0;
        case WM_MBUTTONDOWN: press(kMButton, w, l); return 0;
        case WM_RBUTTONDOWN: press(kRButton, w, l); return 0;
        case WM_LBUTTONUP: release(kLButton, w, l); return 0;
        case WM_MBUTTONUP: release(kMButton, w, l); return 0;
        case WM_RBUTTONUP: release(kRButton, w, l); return 0;
        case WM_MOUSEMOVE:
            lastPoint = pointFrom(l);
            events.onMouseMoved(lastPoint, buttonsFromFlags(w) | modifiersFromFlags(w));
            return 0;
        case WM_CAPTURECHANGED:
            // Another window took the pointer mid-gesture (a host dialog,
            // Alt+Tab): the press sees no release of ours.
            if (reinterpret_cast<HWND>(l) != window && pressed != 0) {
                pressed = 0;
                events.onMouseCancel();  // last: the host may close the editor from inside
            }
            return 0;
        case WM_MOUSEWHEEL: {
            // The only mouse message in screen coordinates.
            POINT where{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
            ScreenToClient(window, &where);
            const WPARAM flags = GET_KEYSTATE_WPARAM(w);
            const float notches = static_cast<float>(GET_WHEEL_DELTA_WPARAM(w)) / WHEEL_DELTA;
            events.onWheel({where.x, where.y}, notches, buttonsFromFlags(flags) | modifiersFromFlags(flags));
            return 0;
        }
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN: {
            const uint32_t modifiers = modifiersNow();
            const int32_t virtualKey = virtualKeyFromWin32(w, (l & (1 << 24)) != 0);
            const int32_t character = characterFromWin32(w, (modifiers & kShift) != 0);
            if (virtualKey == 0 && character == 0) return std::nullopt;
            // Keys the editor leaves alone (Alt+F4, say) go on to Windows.
            if (events.onKeyDown(character, virtualKey, modifiers) || gone) return 0;
            return std::nullopt;
        }
        case kDpiChanged:
            // A top-level window moved to a screen of another DPI: the new one comes with it.
            events.onSystemScale(LOWORD(w) / 96.0);
            return 0;
        case kDpiChangedAfterParent:
            // Our parent moved to a screen of another DPI (a child gets no number): asked anew.
            events.onSystemScale(systemScale(window));
            return 0;
        case WM_GETDLGCODE:
            // Hosts that run the dialog manager still let arrows and Tab through.
            return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS;
        case WM_DESTROY: {
            // The host destroyed its window, and ours with it, before closing
            // the editor: a press held now sees no release.
            const bool held = pressed != 0;
            SetWindowLongPtrW(window, GWLP_USERDATA, 0);
            window = nullptr;
            pressed = 0;
            if (held) events.onMouseCancel();  // last: the host may close the editor from inside
            return 0;
        }
        default: return std::nullopt;
    }
}

void Win32Window::paint(HDC dc, const CRect& area, const bool& gone) {
    const CRect shown = area.intersection(bounds);
    if (shown.isEmpty()) return;
    const HDC outer = paintDC;
    paintDC = dc;
    events.onPaint(shown);
    if (!gone) paintDC = outer;
}

void Win32Window::press(uint32_t button, WPARAM w, LPARAM l) {
    // Keys go to the focus window; a click on the editor makes it that window.
    SetFocus(window);
    // Moves and the release come here while the button is held, wherever the pointer goes.
    if (pressed == 0) SetCapture(window);
    pressed |= button;
    lastPoint = pointFrom(l);
    events.onMouseDown(lastPoint, button | modifiersFromFlags(w));
}

void Win32Window::release(uint32_t button, WPARAM w, LPARAM l) {
    if ((pressed & button) == 0) return;  // pressed elsewhere
    pressed &= ~button;
    // Released before the report, so the WM_CAPTURECHANGED it causes ends no gesture.
    if (pressed == 0 && GetCapture() == window) ReleaseCapture();
    lastPoint = pointFrom(l);
    events.onMouseUp(lastPoint, button | modifiersFromFlags(w));
}

void Win32Window::put(const uint8_t* rows, int32_t stride, int32_t width, int32_t height, const CRect& area) {
    const CRect shown = area.intersection(bounds).intersection({0, 0, width, height});
    if (window == nullptr || rows == nullptr || shown.isEmpty() || stride < width * 4) return;
    const HDC dc = paintDC != nullptr ? paintDC : GetDC(window);
    if (dc == nullptr) return;
    // A top-down picture of just the rows shown, starting at the first of them:
    // no source row offsets, whose meaning differs between DIB orientations.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = stride / 4;
    info.bmiHeader.biHeight = -shown.height();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    StretchDIBits(dc, shown.left, shown.top, shown.width(), shown.height(), shown.left, 0, shown.width(),
                  shown.height(), rows + static_cast<size_t>(shown.top) * stride, &info, DIB_RGB_COLORS, SRCCOPY);
    if (dc != paintDC) ReleaseDC(window, dc);
}

void Win32Window::resize(int32_t width, int32_t height) {
    bounds = {0, 0, std::max(width, 1), std::max(height, 1)};
    if (!window) return;
    SetWindowPos(window, nullptr, 0, 0, bounds.width(), bounds.height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(window, nullptr, FALSE);
}
