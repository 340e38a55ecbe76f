/*
 * Builds the plug-in record a host calls through and answers those calls. The host gets the record
 * from createWideonPlugin, calls init, and finds the further tables for ports, parameters, state,
 * presets, editor and timers by passing their ids to extension. The functions in them either
 * answer from constants or forward to the WideonClap behind the record, which lives until destroy.
 */
#include "clap/plugin_trampolines.h"

#include <cstring>
#include <new>

#include "clap/factory_presets.h"
#include "clap/gui_trampolines.h"
#include "clap/param_texts.h"
#include "clap/plugin_descriptor.h"
#include "clap/wideon_clap.h"
#include "engine/pin_names.h"

namespace {

WideonClap& instance(const ClapPlugin* plugin) { return WideonClap::of(plugin); }

// Audio ports: one stereo main input and one stereo main output, processed
// in place as a pair.
uint32_t portCount(const ClapPlugin*, bool) { return 1; }

bool portInfo(const ClapPlugin*, uint32_t index, bool isInput, ClapAudioPortInfo* info) {
    if (index != 0 || !info) return false;
    // Zeroing first leaves the rest of the record and the tail of the name defined.
    std::memset(info, 0, sizeof *info);
    info->id = 0;
    std::strcpy(info->name, isInput ? kInputBusName : kOutputBusName);
    info->flags = kClapAudioPortIsMain;
    info->channelCount = 2;
    info->portType = kClapPortStereo;
    // Input and output both have id 0, and each names the other direction's port 0 as its pair,
    // which lets the host pass one buffer for both.
    info->inPlacePair = 0;
    return true;
}

constexpr ClapPluginAudioPorts kAudioPorts = {portCount, portInfo};

uint32_t paramCount(const ClapPlugin*) { return kNumParams; }

bool paramInfo(const ClapPlugin*, uint32_t index, ClapParamInfo* info) { return info && parameterInfo(index, *info); }

bool paramValue(const ClapPlugin* plugin, ClapId id, double* value) {
    // The range test comes before the cast, so the instance is asked only for an index that
    // exists.
    if (id >= kNumParams || !value) return false;
    *value = instance(plugin).value(static_cast<int32_t>(id));
    return true;
}

bool paramValueToText(const ClapPlugin*, ClapId id, double value, char* text, uint32_t size) {
    return id < kNumParams && valueText(static_cast<int32_t>(id), value, text, size);
}

bool paramTextToValue(const ClapPlugin*, ClapId id, const char* text, double* value) {
    return id < kNumParams && value && textValue(static_cast<int32_t>(id), text, *value);
}

void paramFlush(const ClapPlugin* plugin, const ClapInputEvents* in, const ClapOutputEvents* out) {
    instance(plugin).flush(in, out);
}

constexpr ClapPluginParams kParams = {paramCount,       paramInfo,        paramValue,
                                      paramValueToText, paramTextToValue, paramFlush};

bool stateSave(const ClapPlugin* plugin, const ClapOutputStream* stream) { return instance(plugin).save(stream); }

bool stateLoad(const ClapPlugin* plugin, const ClapInputStream* stream) { return instance(plugin).load(stream); }

constexpr ClapPluginState kState = {stateSave, stateLoad};

// The factory programs a provider of factory_presets.h listed, inside the module.
bool presetFromLocation(const ClapPlugin* plugin, uint32_t kind, const char* location, const char* loadKey) {
    // Only a preset inside the plug-in, with a null location, can match. Key "2" gives program 2;
    // a file kind, a path, or a null or unknown key gives -1, and nothing is loaded.
    const int32_t program = kind == kClapPresetLocationPlugin && !location ? programOfLoadKey(loadKey) : -1;
    if (program < 0) return false;
    instance(plugin).loadProgram(program);
    // Reported after loadProgram, so the host hears of the preset once the program has been
    // loaded; kind, location and key go back just as they came.
    instance(plugin).host().presetLoaded(kind, location, loadKey);
    return true;
}

constexpr ClapPluginPresetLoad kPresetLoad = {presetFromLocation};

bool init(const ClapPlugin* plugin) {
    instance(plugin).init();
    return true;
}

// Counterpart of the new in createWideonPlugin; the host must not use the plug-in after this.
void destroy(const ClapPlugin* plugin) { delete &instance(plugin); }

// The sample rate and frame limits are not passed on, so nothing in the instance can depend on
// them through this call.
bool activate(const ClapPlugin* plugin, double, uint32_t, uint32_t) {
    instance(plugin).activate();
    return true;
}

void deactivate(const ClapPlugin* plugin) { instance(plugin).deactivate(); }

bool startProcessing(const ClapPlugin*) { return true; }

void stopProcessing(const ClapPlugin*) {}

// Nothing to clear: the kernel keeps no history.
void reset(const ClapPlugin*) {}

int32_t process(const ClapPlugin* plugin, const ClapProcess* process) {
    // A null record is answered with an error status, because the instance takes a reference.
    return process ? instance(plugin).process(*process) : kClapProcessError;
}

const void* extension(const ClapPlugin*, const char* id) {
    // strcmp needs a real string, so a null id is turned away before the comparisons.
    if (!id) return nullptr;
    if (std::strcmp(id, kClapExtAudioPorts) == 0) return &kAudioPorts;
    if (std::strcmp(id, kClapExtParams) == 0) return &kParams;
    if (std::strcmp(id, kClapExtState) == 0) return &kState;
    if (std::strcmp(id, kClapExtPresetLoad) == 0) return &kPresetLoad;
    if (std::strcmp(id, kClapExtGui) == 0) return guiExtension();
    if (std::strcmp(id, kClapExtTimerSupport) == 0) return timerExtension();
    return nullptr;
}

void onMainThread(const ClapPlugin*) {}

}  // namespace

const ClapPlugin* createWideonPlugin(const ClapHost* host) {
    const ClapPlugin shape = {&pluginDescriptor(), nullptr,        init,  destroy, activate,  deactivate,
                              startProcessing,     stopProcessing, reset, process, extension, onMainThread};
    // With nothrow, a failed allocation of the instance gives null, which is handed to the host
    // instead of an exception crossing the C interface.
    WideonClap* created = new (std::nothrow) WideonClap(shape, host);
    return created ? created->plugin() : nullptr;
}
