// A module opened with dlopen, as a host opens a plug-in.
#pragma once

#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace realtime {

// Holds one dlopen handle for its lifetime and looks up typed symbols in it, throwing when the
// module or a name is missing; pointers it returns must not be used after it is destroyed.
class LoadedModule {
public:
    explicit LoadedModule(const char* path) : handle(dlopen(path, RTLD_NOW | RTLD_LOCAL)) {
        // A throw here means the destructor never runs, so dlclose is not given a null handle.
        if (handle == nullptr) throw std::runtime_error(dlerror());
    }
    ~LoadedModule() { dlclose(handle); }
    LoadedModule(const LoadedModule&) = delete;
    LoadedModule& operator=(const LoadedModule&) = delete;

    template <typename F>
    F function(const char* name) const {
        void* symbol = dlsym(handle, name);
        if (symbol == nullptr) throw std::runtime_error(std::string("no ") + name);
        return reinterpret_cast<F>(symbol);
    }

private:
    void* handle;
};

}  // namespace realtime
