// A Windows host that closes the effect with its editor open in each of the
// ways hosts do, then unloads the DLL and repaints its window:
//   editor_close_host DLL
// on the window's thread; on a worker while the window's thread takes
// messages; on a worker that the window's thread joins without taking any
// (as a host's shutdown does), unloading the DLL and repainting at once, or
// destroying its window first. None may hang the host (a wait that does not
// end in its time is a failure, and the host then takes messages to go on),
// none may leave a window whose next message runs unloaded code, and the
// DLL must really unload soon after, its window class and the window
// thread's OLE as they were before the editor opened.
// Ends with "editor_close_host: all N checks passed" or "... M of N checks
// failed"; a crash ends with exit code 3 and "editor_close_host: crashed"
// (ended at once: a crash into unloaded code leaves nothing to run the
// process's orderly end).
#include <windows.h>

#include <cstdio>
#include <optional>
#include <string>

#include "tests/support/loaded_module.h"
#include "tests/system/windows/host_checks.h"
#include "tests/system/windows/host_window.h"
#include "vst/plugin_abi.h"

namespace {

constexpr wchar_t kEditorClass[] = L"WideonKitFrame";
// Longer than any close or unload takes under Wine, short enough for the suite.
constexpr DWORD kPatienceMs = 10000;

wintest::HostChecks checks("editor_close_host");

void check(bool ok, const std::string& what) { checks.check(ok, what); }

LONG WINAPI onCrash(EXCEPTION_POINTERS* info) {
    std::printf("editor_close_host: crashed (exception 0x%08lx)\n", info->ExceptionRecord->ExceptionCode);
    std::fflush(stdout);
    TerminateProcess(GetCurrentProcess(), 3);
    return EXCEPTION_EXECUTE_HANDLER;
}

intptr_t VST_CALLBACK hostCallback(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
    return opcode == audioMasterVersion ? 2400 : 0;
}

intptr_t dispatch(AEffect* e, int32_t opcode, intptr_t value = 0, void* ptr = nullptr) {
    return e->dispatcher(e, opcode, 0, value, ptr, 0.0f);
}

DWORD WINAPI closeEffect(void* effect) {
    dispatch(static_cast<AEffect*>(effect), effClose);
    return 0;
}

// Waits for the worker as a host that takes messages meanwhile does.
bool joinTakingMessages(HANDLE worker) {
    const DWORD end = GetTickCount() + kPatienceMs;
    for (;;) {
        const DWORD now = GetTickCount();
        if (static_cast<LONG>(end - now) <= 0) return false;
        const DWORD woke = MsgWaitForMultipleObjects(1, &worker, FALSE, end - now, QS_ALLINPUT);
        if (woke == WAIT_OBJECT_0) return true;
        if (woke != WAIT_OBJECT_0 + 1) return false;
        wintest::pumpMessages();
    }
}

// Waits for the worker repainting the host's window all the while, so the
// editor paints while the worker closes it.
bool joinRepainting(HANDLE worker, HWND parent) {
    const DWORD start = GetTickCount();
    while (WaitForSingleObject(worker, 0) != WAIT_OBJECT_0) {
        if (GetTickCount() - start > kPatienceMs) return false;
        RedrawWindow(parent, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        wintest::pumpMessages();
    }
    return true;
}

// Waits for the worker taking no message. A worker stuck on the window's
// thread is let go afterwards (by taking messages), so the run goes on.
bool joinTakingNone(HANDLE worker) {
    if (WaitForSingleObject(worker, kPatienceMs) == WAIT_OBJECT_0) return true;
    joinTakingMessages(worker);
    return false;
}

// Whether the DLL unloads while the host goes on taking messages.
bool unloadsSoon(const std::string& dll) {
    const DWORD start = GetTickCount();
    while (GetModuleHandleA(dll.c_str()) != nullptr) {
        if (GetTickCount() - start > kPatienceMs) return false;
        wintest::pumpMessages();
        Sleep(5);
    }
    return true;
}

// How the host waits for the thread that sends effClose.
enum class Wait {
    kNone,
    kTakingMessages,
    kRepainting,
    kTakingNoMessage
};

struct CloseCase {
    const char* name;
    bool onWorker;  // effClose from a worker, or from the window's thread
    Wait wait;
    bool destroyWindowFirst;  // the host's window destroyed before the DLL is freed
};

const CloseCase kCases[] = {
    {"effClose on the window's thread", false, Wait::kNone, false},
    {"effClose on a worker, the window's thread taking messages while it waits", true, Wait::kTakingMessages, false},
    {"effClose on a worker, the window's thread repainting while it waits", true, Wait::kRepainting, false},
    {"effClose on a worker joined without taking messages, then FreeLibrary", true, Wait::kTakingNoMessage, false},
    {"effClose on a worker joined without taking messages, then the host's window destroyed", true,
     Wait::kTakingNoMessage, true},
};

// Closes the effect (editor open in `parent`) as the case says and frees
// the DLL. Answers whether the host's wait ended in its time.
bool closeAndFree(const CloseCase& c, AEffect* e, HWND parent, std::optional<testsupport::LoadedModule>& module) {
    bool joined = true;
    if (!c.onWorker) {
        dispatch(e, effClose);
    } else {
        const HANDLE worker = CreateThread(nullptr, 0, closeEffect, e, 0, nullptr);
        if (c.wait == Wait::kTakingMessages) joined = joinTakingMessages(worker);
        if (c.wait == Wait::kRepainting) joined = joinRepainting(worker, parent);
        if (c.wait == Wait::kTakingNoMessage) joined = joinTakingNone(worker);
        CloseHandle(worker);
    }
    if (c.destroyWindowFirst) DestroyWindow(parent);
    module.reset();
    return joined;
}

void run(const CloseCase& c, const std::string& dll) {
    const std::string name = c.name;
    const HWND parent = wintest::hostTopLevel(L"EditorCloseHost", L"editor_close_host", 150, 100, 600, 450, true);
    std::optional<testsupport::LoadedModule> module(std::in_place, dll.c_str());
    // The DLL's handle, by which a window class it left is found after it is freed.
    const auto instance = static_cast<HMODULE>(module->native());
    using Entry = AEffect*(VST_CALLBACK*)(audioMasterCallback);
    const auto entry = module->symbol<Entry>("VSTPluginMain");
    AEffect* e = entry != nullptr ? entry(hostCallback) : nullptr;
    check(parent != nullptr && e != nullptr, name + ": the host's window and the effect are made");
    if (parent == nullptr || e == nullptr) return;
    dispatch(e, effOpen);
    const bool opened = dispatch(e, effEditOpen, 0, parent) != 0 && GetWindow(parent, GW_CHILD) != nullptr;
    check(opened, name + ": the editor opens");
    wintest::pumpMessages();
    dispatch(e, effEditIdle);
    wintest::pumpMessages();

    check(closeAndFree(c, e, parent, module), name + ": the host's wait ends (no hang)");
    // Whatever is left in the host's window is painted now, and at once.
    if (IsWindow(parent))
        RedrawWindow(parent, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    wintest::pumpMessages();
    check(unloadsSoon(dll), name + ": the DLL unloads");
    check(!IsWindow(parent) || GetWindow(parent, GW_CHILD) == nullptr, name + ": no editor window is left");
    WNDCLASSEXW info{};
    info.cbSize = sizeof info;
    check(GetClassInfoExW(instance, kEditorClass, &info) == 0, name + ": no window class of the DLL is left");
    const HRESULT ole = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    check(ole == S_OK, name + ": OLE on the window's thread is as the editor found it");
    if (SUCCEEDED(ole)) CoUninitialize();
    if (IsWindow(parent)) {
        RedrawWindow(parent, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        wintest::pumpMessages();
        DestroyWindow(parent);
    }
    wintest::pumpMessages();
}

}  // namespace

int main(int argc, char** argv) {
    SetUnhandledExceptionFilter(onCrash);
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    if (argc != 2) {
        std::printf("usage: editor_close_host DLL\n");
        return 2;
    }
    const std::string dll = argv[1];
    // Each way twice: the second time finds what the first left behind.
    for (int round = 0; round < 2; ++round)
        for (const CloseCase& c : kCases) run(c, dll);
    return checks.summary();
}
