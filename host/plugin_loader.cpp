#include "host/plugin_loader.h"

#include <dlfcn.h>

#include "host/four_char.h"
#include "host/host_callback.h"
#include "host/host_error.h"

namespace vsthost {
namespace {

// A bare file name would make dlopen search the system library path; the user
// means a file, so name it relative to the working directory.
std::string asFilePath(const std::string& path) { return path.find('/') == std::string::npos ? "./" + path : path; }

std::string lastDlError() {
    const char* message = dlerror();
    return message != nullptr ? message : "unknown error";
}

}  // namespace

void LibraryCloser::operator()(void* handle) const { dlclose(handle); }

PluginLibrary::PluginLibrary(const std::string& path) {
    handle.reset(dlopen(asFilePath(path).c_str(), RTLD_NOW | RTLD_LOCAL));
    if (!handle) {
        throw HostError("cannot load " + path + ": " + lastDlError());
    }
    // Older plug-ins export only "main".
    for (const char* name : {"VSTPluginMain", "main"}) {
        if (void* symbol = dlsym(handle.get(), name)) {
            entry = reinterpret_cast<EntryPoint>(symbol);
            return;
        }
    }
    throw HostError(path + ": not a VST 2.4 plug-in (no VSTPluginMain or main)");
}

Plugin::Plugin(const std::string& path) : library_(path) {
    AEffect* effect = library_.create(hostCallback);
    if (effect == nullptr) {
        throw HostError(path + ": the plug-in's entry point returned no effect");
    }
    // A record without the magic is not one we can trust to hold a dispatcher,
    // so it is never called, not even to close it.
    if (effect->magic != kEffectMagic) {
        throw HostError(path + ": wrong magic " + hexText(effect->magic) + " in the plug-in's record (expected " +
                        fourCharText(kEffectMagic) + ")");
    }
    if (effect->dispatcher == nullptr) {
        throw HostError(path + ": the plug-in's record has no dispatcher");
    }
    effect_ = effect;
}

Plugin::~Plugin() {
    if (effect_ != nullptr) {
        dispatch(effClose);
    }
}

intptr_t Plugin::dispatch(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) const {
    return effect_->dispatcher(effect_, opcode, index, value, ptr, opt);
}

}  // namespace vsthost
