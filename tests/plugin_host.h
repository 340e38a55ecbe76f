// A minimal host for tests: loads the module like a real host, creates
// instances through the entry point and records what the plug-in tells it.
#pragma once

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/float_bits.h"
#include "vst/plugin_abi.h"

struct HostCall {
    int32_t opcode;
    int32_t index;
    float opt;
};

class TestHost {
public:
    TestHost() {
#if defined(_WIN32)
        module = LoadLibraryA(WIDEON_PLUGIN_PATH);
        if (!module) throw std::runtime_error("LoadLibrary failed: " + std::to_string(GetLastError()));
#else
        // Kept mapped after dlclose: libraries the module pulls in (pixman) allocate in
        // their constructors and never free, which a leak checker would blame on us.
        module = dlopen(WIDEON_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        if (!module) throw std::runtime_error(dlerror());
#endif
        entry = reinterpret_cast<Entry>(symbol("VSTPluginMain"));
        if (!entry) throw std::runtime_error("no VSTPluginMain");
    }
    ~TestHost() {
        for (AEffect* e : effects) e->dispatcher(e, effClose, 0, 0, nullptr, 0.0f);
#if defined(_WIN32)
        FreeLibrary(module);
#else
        dlclose(module);
#endif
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

#if defined(_WIN32)
    void* symbol(const char* name) const { return reinterpret_cast<void*>(GetProcAddress(module, name)); }
#else
    void* symbol(const char* name) const { return dlsym(module, name); }
#endif

    intptr_t versionAnswer = 2400;
    std::vector<HostCall> calls;  // everything but audioMasterVersion
    // Called with each of those once recorded: a host that acts on what it hears.
    std::function<void(AEffect*, int32_t opcode)> react;

private:
    using Entry = AEffect* (*)(audioMasterCallback);

    static intptr_t callback(AEffect* e, int32_t opcode, int32_t index, intptr_t, void*, float opt) {
        if (opcode == audioMasterVersion) return current->versionAnswer;
        current->calls.push_back({opcode, index, opt});
        if (current->react) current->react(e, opcode);
        return 0;
    }

    static inline TestHost* current = nullptr;
#if defined(_WIN32)
    HMODULE module = nullptr;
#else
    void* module = nullptr;
#endif
    Entry entry = nullptr;
    std::vector<AEffect*> effects;
};
