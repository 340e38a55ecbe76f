// vsthost editor: opens a plug-in's editor in a window of vsthost's own and
// prints the parameter notifications the editor sends.
#include <poll.h>

#include <X11/Xlib.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "host/common/crash_guard.h"
#include "host/common/command.h"
#include "host/editor_screenshot.h"
#include "host/common/editor_size.h"
#include "host/common/editor_window.h"
#include "host/common/host_callback.h"
#include "host/common/host_error.h"
#include "host/common/file_identity.h"
#include "host/render/output_file.h"
#include "host/common/plugin_loader.h"
#include "host/common/plugin_text.h"

namespace vsthost {
namespace {

using Clock = std::chrono::steady_clock;

// About the rate hosts call effEditIdle at.
constexpr auto kIdlePeriod = std::chrono::microseconds(1'000'000 / 30);
// Idle calls after the first expose before the picture counts as drawn.
constexpr int kIdlesBeforeScreenshot = 5;
constexpr double kLongestRun = 1e9;  // seconds

struct EditorRequest {
    std::string pluginPath;
    std::optional<std::string> screenshotPath;
    std::optional<double> seconds;  // none: until the window is closed
};

double parseSeconds(const std::string& text) {
    const std::optional<double> value = parseNumber(text);
    if (!value || *value < 0.0) {
        throw UsageError("bad --seconds \"" + text + "\" (a number of seconds, 0 or more)");
    }
    return *value;
}

EditorRequest parseEditorRequest(const ParsedArgs& args) {
    EditorRequest request;
    request.pluginPath = args.positionals.at(0);
    request.screenshotPath = args.value("screenshot");
    if (request.screenshotPath && request.screenshotPath->empty()) {
        throw UsageError("empty --screenshot");
    }
    if (request.screenshotPath) {
        requirePngName("--screenshot", *request.screenshotPath);
        requireDistinctFiles({{"PLUGIN", request.pluginPath, false}, {"--screenshot", *request.screenshotPath, true}});
    }
    if (const auto seconds = args.value("seconds")) {
        request.seconds = parseSeconds(*seconds);
    }
    return request;
}

// One line each, at once: whoever reads our output follows the gestures live.
void printNotification(int32_t opcode, int32_t index, float value) {
    switch (opcode) {
        case audioMasterAutomate: std::printf("automate %d %.6f\n", index, static_cast<double>(value)); break;
        case audioMasterBeginEdit: std::printf("begin-edit %d\n", index); break;
        case audioMasterEndEdit: std::printf("end-edit %d\n", index); break;
        default: return;
    }
    std::fflush(stdout);
}

EditorSize editorSize(const Plugin& plugin, const std::string& path) {
    const EditorSize size = queryEditorSize(plugin.effect());
    if (size.width == 0 && size.height == 0) {
        throw HostError(path + ": the plug-in has no editor");
    }
    if (size.empty()) {
        throw HostError(path + ": the plug-in's editor has no size (" + sizeText(size) + ")");
    }
    return size;
}

std::string windowTitle(const Plugin& plugin, const std::string& path) {
    std::string name = trimmed(dispatchText(plugin, effGetEffectName));
    if (name.empty()) {
        name = path.substr(path.find_last_of('/') + 1);
    }
    return "vsthost: " + name;
}

// effEditOpen for its lifetime, so every way out closes the editor again.
class OpenEditor {
public:
    OpenEditor(const Plugin& plugin, Window parent) : editorPlugin(plugin) {
        editorPlugin.dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(static_cast<uintptr_t>(parent)));
    }
    ~OpenEditor() { editorPlugin.dispatch(effEditClose); }
    OpenEditor(const OpenEditor&) = delete;
    OpenEditor& operator=(const OpenEditor&) = delete;

private:
    const Plugin& editorPlugin;
};

// Sleeps until `until` or until the display has something for us.
void waitForDisplay(Display* display, Clock::time_point until) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now());
    if (left.count() <= 0) {
        return;
    }
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    poll(&connection, 1, static_cast<int>(left.count()));
}

// Without --seconds the run ends only when the window is closed.
Clock::time_point endOfRun(Clock::time_point start, const std::optional<double>& seconds) {
    if (!seconds) {
        return Clock::time_point::max();
    }
    // Decades are as good as forever, and keep the sum from overflowing.
    const double bounded = std::min(*seconds, kLongestRun);
    return start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(bounded));
}

// screenshot: where the picture goes, when one was asked for.
void runEditor(const Plugin& plugin, Display* display, EditorWindow& window, const EditorRequest& request,
               OutputFile* screenshot) {
    const Clock::time_point start = Clock::now();
    const Clock::time_point end = endOfRun(start, request.seconds);
    bool screenshotPending = screenshot != nullptr;
    int idlesSinceExpose = 0;
    Clock::time_point nextIdle = start;
    for (;;) {
        window.pumpEvents();
        if (window.closed()) {
            if (screenshotPending) {
                throw HostError("the window was closed before the screenshot was taken");
            }
            return;
        }
        const Clock::time_point now = Clock::now();
        if (now >= end && !screenshotPending) {
            return;
        }
        if (now >= nextIdle) {
            plugin.dispatch(effEditIdle);
            // A late call is not made up for: the next comes a period later.
            nextIdle = std::max(nextIdle + kIdlePeriod, now);
            if (window.exposed()) {
                ++idlesSinceExpose;
            }
            if (screenshotPending && idlesSinceExpose >= kIdlesBeforeScreenshot) {
                // Whatever the editor sent its own connection has been drawn by now.
                XSync(display, False);
                writeWindowPng(display, window.id(), window.width(), window.height(), *screenshot);
                screenshot->commit();
                screenshotPending = false;
                if (!request.seconds) {
                    return;
                }
            }
        }
        waitForDisplay(display, screenshotPending ? nextIdle : std::min(nextIdle, end));
    }
}

int runEditorCommand(const ParsedArgs& args) {
    installCrashGuard();
    const EditorRequest request = parseEditorRequest(args);
    const DisplayHandle display = openDisplay();
    // Made first, so a path that cannot be written fails before any window opens.
    std::optional<OutputFile> screenshot;
    if (request.screenshotPath) {
        screenshot.emplace(*request.screenshotPath);
    }
    setNotificationSink(printNotification);

    // Declared before the plug-in so it outlives it: the editor's window is a
    // child of this one until the plug-in has closed.
    std::optional<EditorWindow> window;
    Plugin plugin(request.pluginPath);
    plugin.dispatch(effOpen);
    const EditorSize size = editorSize(plugin, request.pluginPath);
    window.emplace(display.get(), size.width, size.height, windowTitle(plugin, request.pluginPath));
    {
        OpenEditor editor(plugin, window->id());
        runEditor(plugin, display.get(), *window, request, screenshot ? &*screenshot : nullptr);
    }
    return 0;
}

}  // namespace

const Command editorCommand{
    "editor",
    "PLUGIN",
    1,
    "open the plug-in's editor in a window and print its parameter notifications",
    {
        {"screenshot", "FILE.png", false, "save the window's picture once drawn (then exit unless --seconds)"},
        {"seconds", "N", false, "close after N seconds (default: when the window is closed)"},
    },
    runEditorCommand,
};

}  // namespace vsthost
