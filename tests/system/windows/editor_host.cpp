// A small Windows host for the editor: loads the DLL the way a host does,
// opens the editor in a top-level window of its own and drives it with
// window messages through its own message loop, reading back what the
// plug-in tells the host and what the window shows.
//   editor_host DLL SCREENSHOT.png   everything
//   editor_host DLL --texts          only whether every text shows (for a
//                                    Wine prefix with no font mapping)
//   editor_host DLL --texts-symbol-sans   the same with GDI+'s generic
//                                    sans-serif family a symbol font
//                                    (added to this process) whose glyphs
//                                    are all empty
// Ends with the line "editor_host: all N checks passed" or
// "editor_host: M of N checks failed"; a crash ends with exit code 3 and
// "editor_host: crashed".
#include <windows.h>
// windows.h first: GDI+ builds on its types.
#include <gdiplus.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/loaded_module.h"
#include "tests/system/windows/blank_symbol_font.h"
#include "tests/system/windows/editor_picture.h"
#include "tests/system/windows/host_checks.h"
#include "tests/system/windows/host_window.h"
#include "vst/plugin_abi.h"

namespace {

constexpr int kWidth = wintest::kEditorWidth;
constexpr int kHeight = wintest::kEditorHeight;
constexpr int kRows = 6;
constexpr int kRowPitch = 54;
constexpr int kSliderLeft = 76;
constexpr int kSliderTop = 28;
constexpr wchar_t kEditorClass[] = L"WideonKitFrame";

wintest::HostChecks checks("editor_host");

void check(bool ok, const std::string& what) { checks.check(ok, what); }

std::string str(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", v);
    return text;
}

// What the plug-in told the host, in order.
struct HostCall {
    int32_t opcode;
    int32_t index;
    float value;
};
std::vector<HostCall> calls;
AEffect* idleFromAutomation = nullptr;  // the host idles this editor from inside audioMasterAutomate
int nestedIdles = 0;
// The host closes this editor when the plug-in sends closeOn (then forgets it).
AEffect* closeFromCallback = nullptr;
int32_t closeOn = -1;

intptr_t VST_CALLBACK hostCallback(AEffect*, int32_t opcode, int32_t index, intptr_t, void*, float opt) {
    switch (opcode) {
        case audioMasterVersion: return 2400;
        case audioMasterAutomate:
        case audioMasterBeginEdit:
        case audioMasterEndEdit:
            calls.push_back({opcode, index, opt});
            if (opcode == closeOn && closeFromCallback != nullptr) {
                AEffect* closing = closeFromCallback;
                closeFromCallback = nullptr;
                closing->dispatcher(closing, effEditClose, 0, 0, nullptr, 0.0f);
            }
            if (opcode == audioMasterAutomate && idleFromAutomation != nullptr) {
                ++nestedIdles;
                idleFromAutomation->dispatcher(idleFromAutomation, effEditIdle, 0, 0, nullptr, 0.0f);
            }
            return 0;
        default: return 0;
    }
}

LONG WINAPI onCrash(EXCEPTION_POINTERS* info) {
    std::printf("editor_host: crashed (exception 0x%08lx)\n", info->ExceptionRecord->ExceptionCode);
    std::fflush(stdout);
    ExitProcess(3);
}

intptr_t dispatch(AEffect* e, int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr) {
    return e->dispatcher(e, opcode, index, value, ptr, 0.0f);
}

// The host's message loop, then its idle call.
using wintest::pumpMessages;

void idle(AEffect* e) {
    pumpMessages();
    dispatch(e, effEditIdle);
    pumpMessages();
}

struct Picture {
    std::vector<uint32_t> rgb;  // 0xRRGGBB, kWidth x kHeight
    uint32_t at(int x, int y) const { return rgb[static_cast<size_t>(y) * kWidth + x]; }
};

int red(uint32_t p) { return static_cast<int>(p >> 16 & 0xff); }
int green(uint32_t p) { return static_cast<int>(p >> 8 & 0xff); }
int blue(uint32_t p) { return static_cast<int>(p & 0xff); }

// The window's picture, read from its DC or asked of it with PrintWindow
// (which only works if it answers WM_PRINTCLIENT). The buffer starts
// magenta, so a window that draws nothing shows.
Picture capture(HWND window, bool printWindow) { return Picture{wintest::picture(window, printWindow, 0xff00ff)}; }

bool writePng(const Picture& picture, const char* path) { return wintest::writePng(picture.rgb, path); }

// Frame x of the handle's leftmost shaded bar column (83, 44, 6) in a row, or -1.
int barLeft(const Picture& picture, int row) {
    const int y = kSliderTop + kRowPitch * row + 20;
    for (int x = kSliderLeft; x < kSliderLeft + 360; ++x) {
        const uint32_t p = picture.at(x, y);
        if (std::abs(red(p) - 83) <= 3 && std::abs(green(p) - 44) <= 3 && std::abs(blue(p) - 6) <= 3) return x;
    }
    return -1;
}

// Where the kit draws the bar for a value.
int expectedBarLeft(float value) {
    const float shown = std::fmin(std::fmax(value, 0.0f), 1.0f);
    return kSliderLeft + std::max(1, static_cast<int>(std::floor(350.0f * shown))) + 2;
}

void checkHandles(HWND editor, AEffect* e, const std::string& when) {
    const Picture picture = capture(editor, false);
    for (int row = 0; row < kRows; ++row) {
        const float value = e->getParameter(e, row);
        const int found = barLeft(picture, row);
        check(found == expectedBarLeft(value), when + ": row " + std::to_string(row) + " handle at " +
                                                   std::to_string(found) + ", expected " +
                                                   std::to_string(expectedBarLeft(value)) + " for " + str(value));
    }
}

// The editor's labels: the title, then each row's name and value.
struct Label {
    std::string what;
    RECT box;
    int fontSize;
    bool title;
};

std::vector<Label> labels() {
    std::vector<Label> all{{"the title", {10, 4, 120, 28}, 14, true}};
    for (int row = 0; row < kRows; ++row) {
        const LONG top = 40 + kRowPitch * row;
        all.push_back({"row " + std::to_string(row) + "'s name", {6, top, 70, top + 25}, 12, false});
        all.push_back({"row " + std::to_string(row) + "'s value", {442, top, 506, top + 25}, 12, false});
    }
    return all;
}

// How much of a pixel is the label's text, 0 to 255: bright over the black
// of names and values, red over the title's grey.
int ink(uint32_t p, bool title) {
    if (title) return std::clamp((red(p) - green(p)) * 255 / (160 - 24), 0, 255);
    return std::max({red(p), green(p), blue(p)});
}

struct Ink {
    int pixels = 0;      // at least a quarter text
    int lowestRow = -1;  // the lowest row with a pixel at least half text
};

Ink inkIn(const Picture& picture, const Label& label) {
    Ink found;
    // Inside the 1-pixel outline.
    for (LONG y = label.box.top + 1; y < label.box.bottom - 1; ++y)
        for (LONG x = label.box.left + 1; x < label.box.right - 1; ++x) {
            const int amount = ink(picture.at(x, y), label.title);
            if (amount >= 64) ++found.pixels;
            if (amount >= 128) found.lowestRow = std::max(found.lowestRow, static_cast<int>(y));
        }
    return found;
}

// Every label shows its text, whatever family the letters come in.
void checkTextsShown(const Picture& picture, const std::string& when) {
    for (const Label& label : labels()) {
        const int pixels = inkIn(picture, label).pixels;
        check(pixels >= 12, when + ": " + label.what + " shows its text (" + std::to_string(pixels) + " pixels lit)");
    }
}

// Where each label's letters stand. The line (ascent and descent of the
// font's cell: 1854 and 434 per 2048 em for Arial and its metric twin
// Liberation Sans) is centred in the label, with the baseline on the nearest
// pixel boundary. None of the texts has a descender, so the lowest row the
// letters fill is the one above the baseline.
void checkTextBaselines(const Picture& picture) {
    for (const Label& label : labels()) {
        const double size = label.fontSize;
        const double ascent = size * 1854 / 2048, descent = size * 434 / 2048;
        const double height = label.box.bottom - label.box.top;
        const int baseline = static_cast<int>(std::lround(label.box.top + (height - ascent - descent) / 2 + ascent));
        const int lowest = inkIn(picture, label).lowestRow;
        check(lowest == baseline - 1, label.what + "'s letters end on row " + std::to_string(lowest) +
                                          ", the baseline being " + std::to_string(baseline));
    }
}

// A point in the middle of a row's slider, in the editor's coordinates.
POINT sliderPoint(int row, float value) {
    return {static_cast<LONG>(79 + std::lround(350.0 * value)), kSliderTop + kRowPitch * row + 24};
}

LPARAM at(POINT p) { return MAKELPARAM(p.x, p.y); }

// The calls of one gesture on `index`: begin first, end last, automation
// between, none for another index. Returns the automated values.
std::vector<float> gesture(const std::string& what, int32_t index) {
    std::vector<float> values;
    bool ordered =
        !calls.empty() && calls.front().opcode == audioMasterBeginEdit && calls.back().opcode == audioMasterEndEdit;
    for (size_t i = 0; i < calls.size(); ++i) {
        const HostCall& c = calls[i];
        ordered = ordered && c.index == index;
        if (i > 0 && i + 1 < calls.size()) ordered = ordered && c.opcode == audioMasterAutomate;
        if (c.opcode == audioMasterAutomate) values.push_back(c.value);
    }
    check(ordered && !values.empty(), what + ": begin-edit, automation, end-edit for " + std::to_string(index) + " (" +
                                          std::to_string(calls.size()) + " calls)");
    calls.clear();
    return values;
}

LRESULT CALLBACK topLevelProc(HWND window, UINT message, WPARAM w, LPARAM l) {
    return DefWindowProcW(window, message, w, l);
}

HWND makeTopLevel() {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = topLevelProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"EditorHostWindow";
    RegisterClassExW(&windowClass);
    RECT frame{0, 0, kWidth, kHeight};
    AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
    // Away from the screen's corner, so screen and window coordinates differ.
    const HWND window =
        CreateWindowExW(0, L"EditorHostWindow", L"editor_host", WS_OVERLAPPEDWINDOW, 150, 100, frame.right - frame.left,
                        frame.bottom - frame.top, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    return window;
}

using Entry = AEffect*(VST_CALLBACK*)(audioMasterCallback);

// The DLL's path as the loader takes it (the tests' paths are ASCII).
std::string narrowPath(const std::wstring& path) {
    std::string narrow;
    for (wchar_t c : path) narrow += static_cast<char>(c);
    return narrow;
}

HMODULE handleOf(const testsupport::LoadedModule& module) { return static_cast<HMODULE>(module.native()); }

class Plugin {
public:
    explicit Plugin(const std::wstring& path) : loaded(narrowPath(path).c_str()) {
        if (const auto entry = loaded.symbol<Entry>("VSTPluginMain")) effect = entry(hostCallback);
    }
    ~Plugin() {
        if (effect != nullptr) dispatch(effect, effClose);
    }
    Plugin(const Plugin&) = delete;
    Plugin& operator=(const Plugin&) = delete;

    HMODULE module() const { return handleOf(loaded); }

    testsupport::LoadedModule loaded;
    AEffect* effect = nullptr;
};

bool editorClassRegistered(HMODULE module) {
    WNDCLASSEXW info{};
    info.cbSize = sizeof info;
    return GetClassInfoExW(module, kEditorClass, &info) != 0;
}

// Opens the editor in `parent` and answers its child window, or null.
HWND openEditor(AEffect* e, HWND parent) {
    const intptr_t opened = dispatch(e, effEditOpen, 0, 0, parent);
    check(opened != 0, "effEditOpen answers 1");
    const HWND child = GetWindow(parent, GW_CHILD);
    check(child != nullptr, "effEditOpen makes a child window");
    return child;
}

void checkWindow(AEffect* e, HWND parent, HWND child) {
    ERect* rect = nullptr;
    dispatch(e, effEditGetRect, 0, 0, &rect);
    check(rect != nullptr && rect->right - rect->left == kWidth && rect->bottom - rect->top == kHeight,
          "effEditGetRect: 512 x 384");
    RECT client{};
    GetClientRect(child, &client);
    check(client.right == kWidth && client.bottom == kHeight, "the child window is 512 x 384");
    check(GetParent(child) == parent && (GetWindowLongW(child, GWL_STYLE) & WS_CHILD) != 0,
          "the editor's window is a child of the host's");
    wchar_t name[64] = {};
    GetClassNameW(child, name, 64);
    check(std::wstring(name) == kEditorClass, "the child's window class");
    // The editor accepts no drops: no OLE drop target on its window.
    check(GetPropW(child, L"OleDropTargetInterface") == nullptr, "no drop target registered");
    // OLE is initialised on the window's thread while the editor is open.
    const HRESULT again = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    check(again == S_FALSE, "OLE initialised on the window's thread while the editor is open");
    if (SUCCEEDED(again)) CoUninitialize();
}

void checkPictures(HWND child, const char* screenshot) {
    const Picture shown = capture(child, false);
    const Picture printed = capture(child, true);
    size_t magenta = 0, differing = 0;
    for (size_t i = 0; i < shown.rgb.size(); ++i) {
        magenta += printed.rgb[i] == 0xff00ff;
        differing += printed.rgb[i] != shown.rgb[i];
    }
    check(magenta == 0,
          "PrintWindow captures the editor (WM_PRINTCLIENT): " + std::to_string(magenta) + " pixels left undrawn");
    check(differing == 0,
          "PrintWindow and the window's DC show the same picture: " + std::to_string(differing) + " pixels differ");
    check(writePng(printed, screenshot), std::string("screenshot written to ") + screenshot);
}

void dragRow2(AEffect* e, HWND child) {
    calls.clear();
    PostMessageW(child, WM_LBUTTONDOWN, MK_LBUTTON, at(sliderPoint(2, 0.3f)));
    pumpMessages();
    check(GetCapture() == child, "the pressed editor captures the mouse");
    check(GetFocus() == child, "a click gives the editor the keyboard focus");
    for (int x = 200; x <= 600; x += 50) PostMessageW(child, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, 160));
    pumpMessages();
    PostMessageW(child, WM_LBUTTONUP, 0, MAKELPARAM(600, 160));
    idle(e);
    check(GetCapture() == nullptr, "the release lets the mouse go");
    const std::vector<float> values = gesture("drag row 2 to the right end", 2);
    bool rising = true;
    for (size_t i = 1; i < values.size(); ++i) rising = rising && values[i] >= values[i - 1];
    check(rising && !values.empty() && values.back() == 1.0f,
          "the drag's values rise to 1.0 (last " + str(values.empty() ? -1 : values.back()) + ")");
    check(e->getParameter(e, 2) == 1.0f, "the effect holds 1.0 after the drag");
    checkHandles(child, e, "after the drag");
}

// Another window takes the mouse mid-drag (a host dialog, Alt+Tab): the
// gesture still ends with its end-edit.
void captureTakenAway(AEffect* e, HWND parent, HWND child) {
    calls.clear();
    PostMessageW(child, WM_LBUTTONDOWN, MK_LBUTTON, at(sliderPoint(1, 0.7f)));
    pumpMessages();
    SetCapture(parent);
    ReleaseCapture();
    idle(e);
    gesture("a drag whose capture another window takes", 1);
    PostMessageW(child, WM_LBUTTONUP, 0, at(sliderPoint(1, 0.7f)));
    idle(e);
    check(calls.empty(), "a release after the lost capture reports nothing more");
    calls.clear();
}

void wheelAndKeys(AEffect* e, HWND child) {
    // The wheel message carries screen coordinates.
    POINT over = sliderPoint(0, 0.5f);
    ClientToScreen(child, &over);
    const float before = e->getParameter(e, 0);
    calls.clear();
    PostMessageW(child, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(over.x, over.y));
    idle(e);
    std::vector<float> values = gesture("a wheel notch over row 0", 0);
    check(values.size() == 1 && std::fabs(values[0] - (before + 0.1f)) < 1e-6f,
          "a notch away adds 0.1 to row 0: " + str(before) + " to " + str(values.empty() ? -1 : values[0]));

    // Keys go to the slider the drag focused (row 2, at 1.0).
    calls.clear();
    PostMessageW(child, WM_KEYDOWN, VK_LEFT, 1);
    idle(e);
    values = gesture("Left arrow on row 2", 2);
    check(values.size() == 1 && std::fabs(values[0] - 0.9f) < 1e-6f,
          "Left takes 0.1 from row 2: " + str(values.empty() ? -1 : values[0]));
    PostMessageW(child, WM_KEYDOWN, VK_UP, 1);
    idle(e);
    values = gesture("Up arrow on row 2", 2);
    check(values.size() == 1 && std::fabs(values[0] - 1.0f) < 1e-6f,
          "Up adds 0.1 to row 2: " + str(values.empty() ? -1 : values[0]));

    // A host change not yet shown (no idle since): the key steps from it.
    e->setParameter(e, 2, 0.3f);
    calls.clear();
    PostMessageW(child, WM_KEYDOWN, VK_RIGHT, 1);
    pumpMessages();
    values = gesture("Right arrow after a host change", 2);
    check(values.size() == 1 && std::fabs(values[0] - 0.4f) < 1e-6f,
          "Right steps from the host's 0.3 before any idle: " + str(values.empty() ? -1 : values[0]));
    idle(e);
    checkHandles(child, e, "after wheel and keys");
}

// Alt as the window's thread sees it (no mouse message carries it).
void holdAlt(bool held) {
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_MENU] = keys[VK_LMENU] = held ? 0x80 : 0;
    SetKeyboardState(keys);
}

// Clicks and drags with modifiers in their MK_ flags (and Alt held): Ctrl
// alone resets, Ctrl with Alt is a plain press, Shift drags finely.
void modifiedMouse(AEffect* e, HWND child) {
    const struct {
        const char* what;
        int row;
        WPARAM flags;
        bool alt;
        float from, pressAt, moveTo, expected;
    } cases[] = {
        {"Ctrl-click resets to 0.5", 1, MK_CONTROL, false, 0.2f, 0.8f, 0.9f, 0.5f},
        {"Ctrl+Alt+click is no reset: the drag follows the pointer", 1, MK_CONTROL, true, 0.2f, 0.8f, 0.9f, 0.9f},
        {"Shift drags a tenth of the pointer's way, without a jump at the press", 4, MK_SHIFT, false, 0.2f, 0.6f, 0.7f,
         0.25f},
    };
    for (const auto& c : cases) {
        e->setParameter(e, c.row, c.from);
        idle(e);
        calls.clear();
        holdAlt(c.alt);
        PostMessageW(child, WM_LBUTTONDOWN, MK_LBUTTON | c.flags, at(sliderPoint(c.row, c.pressAt)));
        PostMessageW(child, WM_MOUSEMOVE, MK_LBUTTON | c.flags, at(sliderPoint(c.row, c.moveTo)));
        PostMessageW(child, WM_LBUTTONUP, c.flags, at(sliderPoint(c.row, c.moveTo)));
        idle(e);
        holdAlt(false);
        const std::vector<float> values = gesture(c.what, c.row);
        const float now = e->getParameter(e, c.row);
        check(std::fabs(now - c.expected) < 1e-4f && !values.empty() && values.back() == now,
              std::string(c.what) + ": row " + std::to_string(c.row) + " at " + str(now) + ", expected " +
                  str(c.expected));
    }
    checkHandles(child, e, "after modified clicks");
}

// The host's message loop, as a host that runs the dialog manager has it.
void pumpDialogMessages(HWND dialog) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (IsDialogMessageW(dialog, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// Arrow keys still reach the focused slider (row 4, at 0.25) when the
// host's loop passes them through IsDialogMessage.
void arrowsThroughDialogManager(AEffect* e, HWND parent, HWND child) {
    const struct {
        WPARAM key;
        const char* name;
        float expected;
    } keys[] = {{VK_RIGHT, "Right", 0.35f}, {VK_DOWN, "Down", 0.25f}};
    for (const auto& k : keys) {
        calls.clear();
        PostMessageW(child, WM_KEYDOWN, k.key, 1);
        pumpDialogMessages(parent);
        const std::vector<float> values = gesture(std::string(k.name) + " through IsDialogMessage", 4);
        check(values.size() == 1 && std::fabs(values[0] - k.expected) < 1e-5f,
              std::string(k.name) + " through IsDialogMessage steps row 4 to " + str(k.expected) + ": " +
                  str(values.empty() ? -1 : values[0]));
    }
    idle(e);
}

void hostChanges(AEffect* e, HWND child) {
    e->setParameter(e, 3, 0.25f);
    idle(e);
    check(barLeft(capture(child, false), 3) == expectedBarLeft(0.25f), "a host setParameter moves row 3 at idle");
    dispatch(e, effSetProgram, 0, 1);
    idle(e);
    checkHandles(child, e, "after a program change");
    dispatch(e, effSetProgram, 0, 0);
    idle(e);
}

// A host that never idles the editor: a paint alone shows the latest values.
void paintWithoutIdle(AEffect* e, HWND child) {
    e->setParameter(e, 3, 0.9f);
    const Picture before = capture(child, false);
    RedrawWindow(child, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    pumpMessages();
    const Picture after = capture(child, false);
    check(barLeft(after, 3) == expectedBarLeft(0.9f),
          "a paint without idle moves row 3 to 0.9: handle at " + std::to_string(barLeft(after, 3)));
    const Label value = labels()[2 + 2 * 3];
    int changed = 0;
    for (LONG y = value.box.top; y < value.box.bottom; ++y)
        for (LONG x = value.box.left; x < value.box.right; ++x) changed += before.at(x, y) != after.at(x, y);
    check(changed > 0, "a paint without idle shows row 3's new value text");
    idle(e);
}

void idleInsideAutomation(AEffect* e, HWND child) {
    idleFromAutomation = e;
    nestedIdles = 0;
    calls.clear();
    PostMessageW(child, WM_LBUTTONDOWN, MK_LBUTTON, at(sliderPoint(4, 0.2f)));
    PostMessageW(child, WM_MOUSEMOVE, MK_LBUTTON, at(sliderPoint(4, 0.6f)));
    PostMessageW(child, WM_LBUTTONUP, 0, at(sliderPoint(4, 0.6f)));
    pumpMessages();
    idleFromAutomation = nullptr;
    const std::vector<float> values = gesture("a drag whose automation idles the editor", 4);
    check(nestedIdles >= 2,
          "the host idled the editor inside its automation callback " + std::to_string(nestedIdles) + " times");
    check(!values.empty() && std::fabs(values.back() - 0.6f) < 0.01f,
          "the drag ends at 0.6: " + str(values.empty() ? -1 : values.back()));
    // The idles inside the callback already drew the new position.
    check(barLeft(capture(child, false), 4) == expectedBarLeft(e->getParameter(e, 4)),
          "row 4 drawn where the drag left it");
    idle(e);
}

// A host that closes the editor from inside each of a drag's notifications:
// the window goes once the message returns, and the host lives on.
void closeFromGesture(AEffect* e, HWND parent) {
    const struct {
        int32_t opcode;
        const char* name;
    } cases[] = {
        {audioMasterBeginEdit, "begin-edit"}, {audioMasterAutomate, "automation"}, {audioMasterEndEdit, "end-edit"}};
    for (const auto& c : cases) {
        HWND child = GetWindow(parent, GW_CHILD);
        if (child == nullptr) {
            dispatch(e, effEditOpen, 0, 0, parent);
            child = GetWindow(parent, GW_CHILD);
        }
        idle(e);
        calls.clear();
        closeFromCallback = e;
        closeOn = c.opcode;
        PostMessageW(child, WM_LBUTTONDOWN, MK_LBUTTON, at(sliderPoint(5, 0.2f)));
        PostMessageW(child, WM_MOUSEMOVE, MK_LBUTTON, at(sliderPoint(5, 0.4f)));
        PostMessageW(child, WM_LBUTTONUP, 0, at(sliderPoint(5, 0.4f)));
        pumpMessages();
        closeOn = -1;
        check(closeFromCallback == nullptr, std::string("the host closed the editor on ") + c.name);
        closeFromCallback = nullptr;
        check(GetWindow(parent, GW_CHILD) == nullptr,
              std::string("closed on ") + c.name + ": the window is gone after the message");
        calls.clear();
    }
    check(dispatch(e, effEditOpen, 0, 0, parent) != 0 && GetWindow(parent, GW_CHILD) != nullptr,
          "the editor opens again after those closes");
    dispatch(e, effEditClose);
    pumpMessages();
}

// A host that destroys its window (and with it ours) before closing the
// editor: idle and close after that touch no window.
void parentDestroyedFirst(AEffect* e, HMODULE module) {
    const HWND parent = CreateWindowExW(0, L"EditorHostWindow", L"second", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 200, 150,
                                        600, 450, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    check(dispatch(e, effEditOpen, 0, 0, parent) != 0, "the editor opens in a second host window");
    idle(e);
    DestroyWindow(parent);
    e->setParameter(e, 0, 0.75f);
    idle(e);
    dispatch(e, effEditClose);
    pumpMessages();
    check(!editorClassRegistered(module), "closed after its parent went: the class is unregistered");
}

// A parent that no longer exists: no window can be made, and the host hears so.
void vanishedParent(AEffect* e) {
    const HWND gone = CreateWindowExW(0, L"EditorHostWindow", L"", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr, nullptr,
                                      GetModuleHandleW(nullptr), nullptr);
    DestroyWindow(gone);
    check(dispatch(e, effEditOpen, 0, 0, gone) == 0, "effEditOpen answers 0 for a parent that is gone");
    dispatch(e, effEditClose);
}

// ---- Gestures the host cuts off before their release --------------------
// A drag of row 3 stopped by the host or by Windows rather than by its
// release: the host hears begin-edit 3 once and end-edit 3 once, the end by
// the time the cut is over, and nothing after the cut moves the parameter.
struct CutOffCase {
    const char* name;
    // The button is held on row 3 on entry; `child` may be gone on return.
    void (*cut)(AEffect* e, HWND parent, HWND child);
};

void cutOffGestures(AEffect* e) {
    const CutOffCase cases[] = {
        {"effEditClose while the button is held", [](AEffect* e, HWND, HWND) { dispatch(e, effEditClose); }},
        {"the host's window destroyed while the button is held",
         [](AEffect* e, HWND parent, HWND) {
             DestroyWindow(parent);
             idle(e);
         }},
        // Its release went to another window (Windows took the capture back
        // with no notice, say): a plain move is no drag.
        {"a move with no button held",
         [](AEffect* e, HWND, HWND child) {
             PostMessageW(child, WM_MOUSEMOVE, 0, at(sliderPoint(3, 0.9f)));
             idle(e);
         }},
    };
    for (const CutOffCase& c : cases) {
        const std::string name = std::string("cut off by ") + c.name;
        const HWND parent = CreateWindowExW(0, L"EditorHostWindow", L"cut off", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 120,
                                            90, 600, 450, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        const HWND child = openEditor(e, parent);
        if (child == nullptr) continue;
        idle(e);
        calls.clear();
        PostMessageW(child, WM_LBUTTONDOWN, MK_LBUTTON, at(sliderPoint(3, 0.3f)));
        PostMessageW(child, WM_MOUSEMOVE, MK_LBUTTON, at(sliderPoint(3, 0.5f)));
        idle(e);
        const size_t cutAt = calls.size();
        c.cut(e, parent, child);
        int begins[kRows] = {}, ends[kRows] = {}, lateAutomation = 0;
        auto count = [&] {
            for (int& n : begins) n = 0;
            for (int& n : ends) n = 0;
            lateAutomation = 0;
            for (size_t i = 0; i < calls.size(); ++i) {
                const HostCall& call = calls[i];
                if (call.index < 0 || call.index >= kRows) continue;
                if (call.opcode == audioMasterBeginEdit) ++begins[call.index];
                if (call.opcode == audioMasterEndEdit) ++ends[call.index];
                if (call.opcode == audioMasterAutomate && i >= cutAt) ++lateAutomation;
            }
        };
        count();
        check(ends[3] == 1, name + ": end-edit 3 by the end of the cut (" + std::to_string(ends[3]) + ")");
        // Whatever the window still gets goes nowhere.
        if (IsWindow(child)) {
            PostMessageW(child, WM_MOUSEMOVE, 0, at(sliderPoint(3, 0.7f)));
            PostMessageW(child, WM_LBUTTONUP, 0, at(sliderPoint(3, 0.7f)));
        }
        idle(e);
        dispatch(e, effEditClose);
        pumpMessages();
        count();
        for (int row = 0; row < kRows; ++row) {
            const int expected = row == 3 ? 1 : 0;
            check(begins[row] == expected && ends[row] == expected,
                  name + ": row " + std::to_string(row) + " heard " + std::to_string(begins[row]) + " begin-edit and " +
                      std::to_string(ends[row]) + " end-edit");
        }
        check(lateAutomation == 0, name + ": " + std::to_string(lateAutomation) + " automation calls after the cut");
        if (IsWindow(parent)) DestroyWindow(parent);
        pumpMessages();
        calls.clear();
    }
}
// ---- end of the cut-off gestures ------------------------------------------

void openCloseCycles(AEffect* e, HWND parent, HMODULE module) {
    bool allOpened = true, allClosed = true;
    for (int i = 0; i < 30; ++i) {
        allOpened = allOpened && dispatch(e, effEditOpen, 0, 0, parent) != 0 && GetWindow(parent, GW_CHILD) != nullptr;
        idle(e);
        dispatch(e, effEditClose);
        pumpMessages();
        allClosed = allClosed && GetWindow(parent, GW_CHILD) == nullptr && !editorClassRegistered(module);
    }
    check(allOpened, "30 opens each make a child window");
    check(allClosed, "30 closes each remove it and unregister its class");
}

DWORD WINAPI closeEffect(void* effect) {
    auto* e = static_cast<AEffect*>(effect);
    dispatch(e, effClose);
    return 0;
}

// A host that sends effClose from a worker thread with the editor open, then
// unloads the DLL: no window (or class) of the DLL may be left for the next
// repaint to call into unloaded code, and OLE is left on the window's thread
// as it was before the editor opened.
void closeFromWorkerThenUnload(const std::wstring& dll, HWND parent) {
    {
        const testsupport::LoadedModule module(narrowPath(dll).c_str());
        const auto entry = module.symbol<Entry>("VSTPluginMain");
        AEffect* e = entry != nullptr ? entry(hostCallback) : nullptr;
        check(e != nullptr, "the DLL loads for a close from a worker thread");
        if (e == nullptr) return;
        dispatch(e, effOpen);
        if (openEditor(e, parent) == nullptr) return;
        idle(e);
        const HANDLE worker = CreateThread(nullptr, 0, closeEffect, e, 0, nullptr);
        // The window's thread takes messages while it waits, as a host's does.
        while (MsgWaitForMultipleObjects(1, &worker, FALSE, INFINITE, QS_ALLINPUT) == WAIT_OBJECT_0 + 1) pumpMessages();
        CloseHandle(worker);
        pumpMessages();
        check(GetWindow(parent, GW_CHILD) == nullptr, "effClose from a worker thread leaves no editor window");
        check(!editorClassRegistered(handleOf(module)), "effClose from a worker thread leaves no window class");
        const HRESULT ole = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        check(ole == S_OK, "effClose from a worker thread leaves OLE on the window's thread as it found it");
        if (SUCCEEDED(ole)) CoUninitialize();
    }  // FreeLibrary
    // A thread of the DLL gives back the reference the close took, once the
    // window's thread is out of the DLL's code: soon, not at once.
    const DWORD start = GetTickCount();
    while (GetModuleHandleW(dll.c_str()) != nullptr && GetTickCount() - start < 10000) {
        pumpMessages();
        Sleep(5);
    }
    check(GetModuleHandleW(dll.c_str()) == nullptr, "FreeLibrary unloads the DLL after the worker's close");
    // Whatever is left in the host's window is painted now.
    RedrawWindow(parent, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    pumpMessages();
    check(true, "the host repaints its window after the unload and lives on");
}

// A worker that uses OLE itself, then sends effClose.
DWORD WINAPI closeEffectFromOleThread(void* effect) {
    const HRESULT own = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    dispatch(static_cast<AEffect*>(effect), effClose);
    // S_FALSE: still initialised, as this thread left it.
    const HRESULT after = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (SUCCEEDED(after)) CoUninitialize();
    if (SUCCEEDED(own)) CoUninitialize();
    return own == S_OK && after == S_FALSE ? 1 : 0;
}

// The host destroys its window (and the editor's with it), then closes the
// effect from a worker of its own that uses OLE: the close leaves that
// thread's OLE alone, and no class behind.
void closeFromWorkerAfterParentGone(const std::wstring& dll) {
    const HWND parent = CreateWindowExW(0, L"EditorHostWindow", L"third", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 200, 150,
                                        600, 450, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    Plugin plugin(dll);
    AEffect* e = plugin.effect;
    check(e != nullptr, "the DLL loads for a close after the parent went");
    if (e == nullptr) return;
    dispatch(e, effOpen);
    if (openEditor(e, parent) == nullptr) return;
    idle(e);
    DestroyWindow(parent);
    const HANDLE worker = CreateThread(nullptr, 0, closeEffectFromOleThread, e, 0, nullptr);
    while (MsgWaitForMultipleObjects(1, &worker, FALSE, INFINITE, QS_ALLINPUT) == WAIT_OBJECT_0 + 1) pumpMessages();
    DWORD leftAlone = 0;
    GetExitCodeThread(worker, &leftAlone);
    CloseHandle(worker);
    plugin.effect = nullptr;  // closed
    check(leftAlone == 1, "effClose from a worker after the parent went leaves the worker's OLE alone");
    check(!editorClassRegistered(plugin.module()), "effClose from a worker after the parent went leaves no class");
}

// Just the editor's texts, for a Wine prefix as a user has it.
void showsTexts(const std::wstring& dll, HWND parent) {
    Plugin plugin(dll);
    check(plugin.effect != nullptr, "the DLL loads and VSTPluginMain answers an effect");
    if (plugin.effect == nullptr) return;
    AEffect* e = plugin.effect;
    dispatch(e, effOpen);
    const HWND child = openEditor(e, parent);
    if (child == nullptr) return;
    idle(e);
    checkTextsShown(capture(child, false), "after open");
    dispatch(e, effEditClose);
    pumpMessages();
}

// Makes GDI+'s generic sans-serif family (the one Wine looks up first, not
// installed there) a symbol font for this process, as a font mapping in
// the prefix would: a stand-in for a missing family must show letters, so
// it must not be taken. Checks that GDI+ and GDI now see it so.
void symbolFontAsSansSerif() {
    const std::wstring family = L"Microsoft Sans Serif";
    const std::vector<uint8_t> font = wintest::blankSymbolFont(family);
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    const std::wstring path = std::wstring(folder) + L"wideon-blank-symbol.ttf";
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    const bool saved = file != INVALID_HANDLE_VALUE &&
                       WriteFile(file, font.data(), static_cast<DWORD>(font.size()), &written, nullptr) &&
                       written == font.size();
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    check(saved && AddFontResourceExW(path.c_str(), FR_PRIVATE, nullptr) == 1, "the blank symbol font is added");

    using namespace Gdiplus::DllExports;
    ULONG_PTR token = 0;
    const Gdiplus::GdiplusStartupInput input;
    Gdiplus::GpFontFamily* generic = nullptr;
    WCHAR name[LF_FACESIZE] = {};
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok) {
        if (GdipGetGenericFontFamilySansSerif(&generic) == Gdiplus::Ok && generic != nullptr)
            GdipGetFamilyName(generic, name, LANG_NEUTRAL);
        Gdiplus::GdiplusShutdown(token);
    }
    check(family == name, "GDI+'s generic sans-serif family is the symbol font");
    LOGFONTW wanted{};
    wanted.lfHeight = -12;
    wanted.lfCharSet = DEFAULT_CHARSET;
    family.copy(wanted.lfFaceName, LF_FACESIZE - 1);
    const HFONT gdiFont = CreateFontIndirectW(&wanted);
    const HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ before = SelectObject(dc, gdiFont);
    TEXTMETRICW metrics{};
    check(GetTextMetricsW(dc, &metrics) && metrics.tmCharSet == SYMBOL_CHARSET, "GDI sees a symbol font in it");
    SelectObject(dc, before);
    DeleteDC(dc);
    DeleteObject(gdiFont);
}

int summary() { return checks.summary(); }

}  // namespace

int main(int argc, char** argv) {
    SetUnhandledExceptionFilter(onCrash);
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    if (argc != 3) {
        std::printf("usage: editor_host DLL SCREENSHOT.png | editor_host DLL --texts | --texts-symbol-sans\n");
        return 2;
    }
    const bool symbolSans = std::string(argv[2]) == "--texts-symbol-sans";
    const bool textsOnly = symbolSans || std::string(argv[2]) == "--texts";
    if (symbolSans) symbolFontAsSansSerif();
    const std::string narrow = argv[1];
    const std::wstring dll(narrow.begin(), narrow.end());
    const HWND parent = makeTopLevel();
    if (parent == nullptr) {
        std::printf("FAIL: no top-level window (under Wine: no X display when the prefix booted?)\n");
        std::printf("editor_host: 1 of 1 checks failed\n");
        return 1;
    }
    pumpMessages();
    if (textsOnly) {
        showsTexts(dll, parent);
        return summary();
    }
    {
        Plugin plugin(dll);
        check(plugin.effect != nullptr, "the DLL loads and VSTPluginMain answers an effect");
        if (plugin.effect == nullptr) return 1;
        AEffect* e = plugin.effect;
        dispatch(e, effOpen);
        check(!editorClassRegistered(plugin.module()), "no window class before the editor opens");
        const HWND child = openEditor(e, parent);
        if (child != nullptr) {
            idle(e);
            checkWindow(e, parent, child);
            checkPictures(child, argv[2]);
            checkTextsShown(capture(child, false), "after open");
            checkTextBaselines(capture(child, false));
            checkHandles(child, e, "after open");
            dragRow2(e, child);
            wheelAndKeys(e, child);
            captureTakenAway(e, parent, child);
            hostChanges(e, child);
            paintWithoutIdle(e, child);
            modifiedMouse(e, child);
            arrowsThroughDialogManager(e, parent, child);
            idleInsideAutomation(e, child);
            dispatch(e, effEditClose);
            pumpMessages();
            check(GetWindow(parent, GW_CHILD) == nullptr, "effEditClose removes the child window");
            const HRESULT ole = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
            check(ole == S_OK, "the editor's close leaves OLE as it found it");
            if (SUCCEEDED(ole)) CoUninitialize();
        }
        closeFromGesture(e, parent);
        vanishedParent(e);
        parentDestroyedFirst(e, plugin.module());
        cutOffGestures(e);
        openCloseCycles(e, parent, plugin.module());
    }
    check(GetModuleHandleW(dll.c_str()) == nullptr, "FreeLibrary unloads the DLL");
    {
        // Loaded again: the window class registers anew and GDI+ starts again.
        Plugin plugin(dll);
        check(plugin.effect != nullptr, "the DLL loads a second time");
        if (plugin.effect != nullptr) {
            AEffect* e = plugin.effect;
            dispatch(e, effOpen);
            const HWND child = openEditor(e, parent);
            if (child != nullptr) {
                idle(e);
                checkHandles(child, e, "after a reload");
                const Picture picture = capture(child, false);
                check(picture.at(8, 42) == 0 && picture.at(300, 5) != 0,
                      "after a reload the labels and background are drawn");
                dispatch(e, effEditClose);
            }
        }
    }
    closeFromWorkerThenUnload(dll, parent);
    // Last: OLE stays joined on this thread, which only the gone window could have left.
    closeFromWorkerAfterParentGone(dll);
    DestroyWindow(parent);
    return summary();
}
