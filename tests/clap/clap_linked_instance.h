// The CLAP instance and its editor linked into a test rather than loaded:
// what the module's interface cannot reach, the panel's side of the
// gestures, driven without a window.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <stdexcept>

#include "clap/clap_abi.h"
#include "clap/clap_gui_abi.h"
#include "clap/editor_window.h"
#include "clap/plugin_trampolines.h"
#include "clap/wideon_clap.h"
#include "editor/editor_parameters.h"
#include "tests/clap/clap_test_host.h"

// One instance of the plug-in linked into the test, on a ClapTestHost.
class LinkedClap {
public:
    LinkedClap() : plugin(createWideonPlugin(host.record())) {
        if (!plugin || !plugin->init(plugin)) throw std::runtime_error("no instance");
        params = static_cast<const ClapPluginParams*>(plugin->getExtension(plugin, kClapExtParams));
        state = static_cast<const ClapPluginState*>(plugin->getExtension(plugin, kClapExtState));
        gui = static_cast<const ClapPluginGui*>(plugin->getExtension(plugin, kClapExtGui));
    }
    ~LinkedClap() {
        if (active) plugin->deactivate(plugin);
        plugin->destroy(plugin);
    }
    LinkedClap(const LinkedClap&) = delete;
    LinkedClap& operator=(const LinkedClap&) = delete;

    // [audio] One block of audio in, out of place, through process.
    int32_t process(StereoBlock& block, const EventList& events, OutputEvents* out = nullptr) const {
        return block.process(plugin, events, false, out);
    }
    void activate() {
        if (!plugin->activate(plugin, 48000.0, 1, 4096)) throw std::runtime_error("activate failed");
        active = true;
    }
    bool createEditor() { return gui->create(plugin, kEditorWindowApi, false); }
    // What the panel calls as the user drags.
    EditorParameters& panelSide() { return WideonClap::of(plugin).editor().panelSide(); }
    void drag(int32_t index, std::initializer_list<float> values) {
        panelSide().beginEdit(index);
        for (float v : values) panelSide().setParameterByUser(index, v);
        panelSide().endEdit(index);
    }
    void timers(int times) {
        for (int i = 0; i < times; ++i) host.fireTimers(plugin);
    }
    // A flush with no events of the host's; the plug-in's go to out.
    void flush(OutputEvents& out) {
        EventList none;
        params->flush(plugin, none.list(), out.list());
    }
    // Flushes and timers until neither gives anything more.
    void drain(OutputEvents& out) {
        for (int round = 0; round < 8; ++round) {
            flush(out);
            timers(1);
        }
        flush(out);
    }
    double value(ClapId id) const {
        double v = -1.0;
        if (!params->getValue(plugin, id, &v)) throw std::runtime_error("get_value failed");
        return v;
    }

    ClapTestHost host;
    const ClapPlugin* plugin;
    const ClapPluginParams* params = nullptr;
    const ClapPluginState* state = nullptr;
    const ClapPluginGui* gui = nullptr;

private:
    bool active = false;
};
