// A module opened with dlopen, as a host opens a plug-in.
#pragma once

#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace realtime {

class LoadedModule {
public:
    explicit LoadedModule(const char* path) : handle_(dlopen(path, RTLD_NOW | RTLD_LOCAL)) {
        if (handle_ == nullptr) throw std::runtime_error(dlerror());
    }
    ~LoadedModule() { dlclose(handle_); }
    LoadedModule(const LoadedModule&) = delete;
    LoadedModule& operator=(const LoadedModule&) = delete;

    template <typename F>
    F function(const char* name) const {
        void* symbol = dlsym(handle_, name);
        if (symbol == nullptr) throw std::runtime_error(std::string("no ") + name);
        return reinterpret_cast<F>(symbol);
    }

private:
    void* handle_;
};

}  // namespace realtime
