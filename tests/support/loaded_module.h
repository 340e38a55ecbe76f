// A module opened as a host opens a plug-in (dlopen, or LoadLibrary on
// Windows) and closed when this goes: the tests' one loader of plug-ins and
// libraries.
#pragma once

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#include <stdexcept>
#include <string>

namespace testsupport {

class LoadedModule {
public:
#if defined(_WIN32)
    static constexpr int kDefaultFlags = 0;  // LoadLibrary takes none
#else
    static constexpr int kDefaultFlags = RTLD_NOW | RTLD_LOCAL;
#endif

    explicit LoadedModule(const char* path, int flags = kDefaultFlags) : handle(open(path, flags)) {}
    ~LoadedModule() {
        if (handle != nullptr) close(handle);
    }
    LoadedModule(const LoadedModule&) = delete;
    LoadedModule& operator=(const LoadedModule&) = delete;

    bool loaded() const { return handle != nullptr; }
    // The system's words when the module did not load.
    const std::string& error() const { return failure; }
    // The system's handle, as a loader entry (VST3's ModuleEntry) is given it.
    void* native() const { return reinterpret_cast<void*>(handle); }

    // The exported `name` as an F, or null when the module or the name is missing.
    template <typename F>
    F symbol(const char* name) const {
        return handle == nullptr ? nullptr : reinterpret_cast<F>(find(handle, name));
    }
    // The same, throwing when either is missing.
    template <typename F>
    F function(const char* name) const {
        if (handle == nullptr) throw std::runtime_error(failure);
        void* found = find(handle, name);
        if (found == nullptr) throw std::runtime_error(std::string("no ") + name);
        return reinterpret_cast<F>(found);
    }

private:
#if defined(_WIN32)
    using Handle = HMODULE;
    Handle open(const char* path, int) {
        const Handle opened = LoadLibraryA(path);
        if (opened == nullptr) failure = "LoadLibrary failed: " + std::to_string(GetLastError());
        return opened;
    }
    static void* find(Handle module, const char* name) { return reinterpret_cast<void*>(GetProcAddress(module, name)); }
    static void close(Handle module) { FreeLibrary(module); }
#else
    using Handle = void*;
    Handle open(const char* path, int flags) {
        const Handle opened = dlopen(path, flags);
        if (opened == nullptr) failure = dlerror();
        return opened;
    }
    static void* find(Handle module, const char* name) { return dlsym(module, name); }
    static void close(Handle module) { dlclose(module); }
#endif

    std::string failure;  // before `handle`: open() writes it
    Handle handle;
};

}  // namespace testsupport
