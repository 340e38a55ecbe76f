// What an open editor costs while the host idles it, as vsthost's editor
// does (30 times a second): the requests its connection sends the X server,
// counted at the connection (tests/support/x_request_counter.h), and the
// time an idle call takes, with nothing changing and with a host automating
// a parameter every block. Runs under an Xvfb of its own.
//
//   editor_idle_benchmark [TICKS]
#include <X11/Xlib.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "engine/parameter_ids.h"
#include "tests/support/loaded_module.h"
#include "tests/support/x_request_counter.h"
#include "tests/support/xvfb_server.h"
#include "vst/plugin_abi.h"

namespace {

// Answers the version query with 2400, for VST 2.4, and any other opcode with 0, so the plug-in
// gets no further service from this host.
intptr_t hostCallback(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
    return opcode == audioMasterVersion ? 2400 : 0;
}

// The rectangle as effEditGetRect hands it over: four 16-bit integers with top before left. The
// order matters, because the plug-in's own memory is read through this type.
struct EditorRect {
    int16_t top, left, bottom, right;
};

double seconds() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

int run(int ticks) {
    editortest::XvfbServer server;
    editortest::XRequestCounter counter(server.display());
    Display* display = XOpenDisplay(server.display().c_str());
    const testsupport::LoadedModule module(WIDEON_PLUGIN_PATH);
    auto entry = module.symbol<AEffect* (*)(audioMasterCallback)>("VSTPluginMain");
    AEffect* effect = entry ? entry(hostCallback) : nullptr;
    if (!display || !effect) {
        std::fprintf(stderr, "editor_idle_benchmark: no display or no module\n");
        return 1;
    }
    // The plug-in stores the address of its own rectangle here, which is why the call takes a
    // pointer to the pointer. The parent window is then made exactly that large.
    EditorRect* rect = nullptr;
    effect->dispatcher(effect, effEditGetRect, 0, 0, &rect, 0);
    const Window parent = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, rect->right - rect->left,
                                              rect->bottom - rect->top, 0, 0, 0);
    // Selected before the editor opens, or its map event could pass unseen and the wait below
    // would not end. This mask reports the parent's children, not the parent itself.
    XSelectInput(display, parent, SubstructureNotifyMask);
    XMapWindow(display, parent);
    XSync(display, False);  // the window exists for the editor's connection
    effect->dispatcher(effect, effEditOpen, 0, 0, reinterpret_cast<void*>(static_cast<uintptr_t>(parent)), 0);
    XEvent event;
    // Events about creating or configuring a child are dropped; the first MapNotify means that a
    // window inside the parent, the editor's, is mapped.
    do {
        XWindowEvent(display, parent, SubstructureNotifyMask, &event);
    } while (event.type != MapNotify);
    XSync(display, False);
    // Idle calls left out of the figures, so that work left over from opening is not charged to
    // the first measurement.
    for (int i = 0; i < 5; ++i) effect->dispatcher(effect, effEditIdle, 0, 0, nullptr, 0);

    // Takes the counter's readings before and after the ticks and divides the difference by their
    // number. Only the idle call is timed: the time setParameter takes is left out, though any
    // request sent meanwhile is counted.
    auto measure = [&](const char* what, int blocksPerTick) {
        const uint64_t requests = counter.requests();
        const uint64_t images = counter.requests(editortest::XRequestCounter::kPutImage);
        double busy = 0;
        for (int tick = 0; tick < ticks; ++tick) {
            // Steps of 1/96 from 0 to 1, then back to 0: tick 6, block 0 gives 96 % 97 = 96, so
            // 1.0, and the next block gives 0. Neighbouring blocks thus never repeat a value.
            for (int block = 0; block < blocksPerTick; ++block)
                effect->setParameter(effect, kPan, static_cast<float>((tick * 16 + block) % 97) / 96.0f);
            const double start = seconds();
            effect->dispatcher(effect, effEditIdle, 0, 0, nullptr, 0);
            busy += seconds() - start;
        }
        std::printf("%-34s %8.2f requests a tick (%.2f pictures), %7.1f us an idle call\n", what,
                    static_cast<double>(counter.requests() - requests) / ticks,
                    static_cast<double>(counter.requests(editortest::XRequestCounter::kPutImage) - images) / ticks,
                    busy / ticks * 1e6);
    };
    std::printf("%d idle calls each, the editor open under Xvfb:\n", ticks);
    measure("nothing changing", 0);
    measure("a parameter automated every block", 16);
    // The editor closes before its effect, and the effect while its module is still loaded. The
    // locals then go in reverse order: module, counter, server.
    effect->dispatcher(effect, effEditClose, 0, 0, nullptr, 0);
    effect->dispatcher(effect, effClose, 0, 0, nullptr, 0);
    XCloseDisplay(display);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        // Without an argument, 300 ticks: ten seconds of a host that idles thirty times a second.
        return run(argc > 1 ? std::atoi(argv[1]) : 300);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "editor_idle_benchmark: %s\n", e.what());
        return 1;
    }
}
