// A minimal host for tests: loads the module like a real host, creates
// instances through the entry point and records what the plug-in tells it.
#pragma once

#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/float_bits.h"
#include "tests/support/loaded_module.h"
#include "vst/plugin_abi.h"

struct HostCall {
    int32_t opcode;
    int32_t index;
    float opt;
};

class TestHost {
public:
    TestHost() : module(WIDEON_PLUGIN_PATH, kLoadFlags) {
        if (!module.loaded()) throw std::runtime_error(module.error());
        entry = module.symbol<Entry>("VSTPluginMain");
        if (!entry) throw std::runtime_error("no VSTPluginMain");
    }
    // The effects are closed before the module.
    ~TestHost() {
        for (AEffect* e : effects) e->dispatcher(e, effClose, 0, 0, nullptr, 0.0f);
    }

    // A new instance the host will close at the end; the test may close it earlier with close().
    AEffect* create() {
        current = this;
        AEffect* e = entry(&callback);
        if (e) effects.push_back(e);
        return e;
    }
    intptr_t close(AEffect* e) {
        std::erase(effects, e);
        return e->dispatcher(e, effClose, 0, 0, nullptr, 0.0f);
    }

    static intptr_t dispatch(AEffect* e, int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                             float opt = 0.0f) {
        return e->dispatcher(e, opcode, index, value, ptr, opt);
    }
    static std::string text(AEffect* e, int32_t opcode, int32_t index = 0, intptr_t value = 0) {
        char buffer[256] = {};
        dispatch(e, opcode, index, value, buffer);
        return buffer;
    }

    void* symbol(const char* name) const { return module.symbol<void*>(name); }

    intptr_t versionAnswer = 2400;
    std::vector<HostCall> calls;  // everything but audioMasterVersion
    // Called with each of those once recorded: a host that acts on what it hears.
    std::function<void(AEffect*, int32_t opcode)> react;

private:
    using Entry = AEffect* (*)(audioMasterCallback);
#if defined(_WIN32)
    static constexpr int kLoadFlags = testsupport::LoadedModule::kDefaultFlags;
#else
    // Kept mapped after dlclose: libraries the module pulls in (pixman) allocate in
    // their constructors and never free, which a leak checker would blame on us.
    static constexpr int kLoadFlags = RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE;
#endif

    static intptr_t callback(AEffect* e, int32_t opcode, int32_t index, intptr_t, void*, float opt) {
        if (opcode == audioMasterVersion) return current->versionAnswer;
        current->calls.push_back({opcode, index, opt});
        if (current->react) current->react(e, opcode);
        return 0;
    }

    static inline TestHost* current = nullptr;
    testsupport::LoadedModule module;
    Entry entry = nullptr;
    std::vector<AEffect*> effects;
};
