#include "host/common/plugin_loader.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "host/common/four_char.h"
#include "host/common/host_callback.h"
#include "host/common/host_error.h"

namespace vsthost {
namespace {

// A bare file name would make dlopen search the system library path; the user
// means a file, so name it relative to the working directory.
std::string asFilePath(const std::string& path) { return path.find('/') == std::string::npos ? "./" + path : path; }

// dlerror() starts with the file name, which the message already gives.
std::string lastDlError(const std::string& file) {
    const char* message = dlerror();
    std::string text = message != nullptr ? message : "unknown error";
    if (text.compare(0, file.size() + 2, file + ": ") == 0) {
        text.erase(0, file.size() + 2);
    }
    return text;
}

// Why a file that could not be loaded was no library, in the user's words.
std::optional<std::string> fileProblem(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        return errno == ENOENT ? "no such file" : std::strerror(errno);
    }
    if (S_ISDIR(info.st_mode)) {
        return "it is a folder";
    }
    return std::nullopt;
}

}  // namespace

void LibraryCloser::operator()(void* handle) const { dlclose(handle); }

PluginLibrary::PluginLibrary(const std::string& path) {
    const std::string file = asFilePath(path);
    if (const auto problem = fileProblem(file)) {
        throw HostError("cannot load " + path + ": " + *problem);
    }
    handle.reset(dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL));
    if (!handle) {
        const std::string why = lastDlError(file);
        // The loader's words for a file that is no library at all.
        const bool noLibrary =
            why.find("invalid ELF header") != std::string::npos || why.find("file too short") != std::string::npos;
        throw HostError("cannot load " + path + ": " + (noLibrary ? "not a shared library (" + why + ")" : why));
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

Plugin::Plugin(const std::string& path) : library(path) {
    AEffect* effect = library.create(hostCallback);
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
    record = effect;
}

Plugin::~Plugin() {
    if (record != nullptr) {
        dispatch(effClose);
    }
}

intptr_t Plugin::dispatch(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) const {
    return record->dispatcher(record, opcode, index, value, ptr, opt);
}

}  // namespace vsthost
