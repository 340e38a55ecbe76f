// Loads a VST 2.4 plug-in library, and owns the one instance vsthost's
// commands create from it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "vst/plugin_abi.h"

namespace vsthost {

struct LibraryCloser {
    void operator()(void* handle) const;
};
using LibraryHandle = std::unique_ptr<void, LibraryCloser>;

// The library and its entry point; the validator creates many records from
// one, the commands one.
class PluginLibrary {
public:
    // Throws HostError when the file cannot be loaded or exports neither
    // VSTPluginMain nor main.
    explicit PluginLibrary(const std::string& path);

    // Whatever the entry point returns: possibly null, or not a record at all.
    AEffect* create(audioMasterCallback callback) const { return entry(callback); }

private:
    using EntryPoint = AEffect* (*)(audioMasterCallback);
    LibraryHandle handle;
    EntryPoint entry = nullptr;
};

class Plugin {
public:
    // Throws HostError when the file is no loadable VST 2.4 plug-in.
    explicit Plugin(const std::string& path);
    // Sends effClose, which frees the instance, before the code is unmapped.
    ~Plugin();

    Plugin(const Plugin&) = delete;
    Plugin& operator=(const Plugin&) = delete;

    AEffect& effect() const { return *record; }
    intptr_t dispatch(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                      float opt = 0.0f) const;

private:
    PluginLibrary library;
    AEffect* record = nullptr;
};

}  // namespace vsthost
