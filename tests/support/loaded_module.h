// A module opened with dlopen, as a host opens a plug-in, and closed when
// this goes: the tests' one loader of plug-ins and libraries.
#pragma once

#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace testsupport {

class LoadedModule {
public:
    explicit LoadedModule(const char* path, int flags = RTLD_NOW | RTLD_LOCAL) : handle(dlopen(path, flags)) {
        if (handle == nullptr) failure = dlerror();
    }
    ~LoadedModule() {
        if (handle != nullptr) dlclose(handle);
    }
    LoadedModule(const LoadedModule&) = delete;
    LoadedModule& operator=(const LoadedModule&) = delete;

    bool loaded() const { return handle != nullptr; }
    // dlerror()'s words when the module did not load.
    const std::string& error() const { return failure; }

    // The exported `name` as an F, or null when the module or the name is missing.
    template <typename F>
    F symbol(const char* name) const {
        return handle == nullptr ? nullptr : reinterpret_cast<F>(dlsym(handle, name));
    }
    // The same, throwing when either is missing.
    template <typename F>
    F function(const char* name) const {
        if (handle == nullptr) throw std::runtime_error(failure);
        void* found = dlsym(handle, name);
        if (found == nullptr) throw std::runtime_error(std::string("no ") + name);
        return reinterpret_cast<F>(found);
    }

private:
    void* handle;
    std::string failure;
};

}  // namespace testsupport
