// The plug-in as `vsthost check` holds it: the loaded module and the
// instances the checks create from it, each reaching the checking host.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "host/common/plugin_loader.h"
#include "vst/plugin_abi.h"

namespace vsthost {

class CheckContext;

class CheckModule {
public:
    explicit CheckModule(std::string path) : path(std::move(path)) {}

    bool loaded() const { return library.has_value(); }
    // Opens the library and finds its entry point; throws HostError.
    void load();
    // A new record from the entry point, possibly null or not a record at all.
    AEffect* create() const;
    // Unmaps the code; no instance may be alive.
    void unload();

private:
    std::string path;
    std::optional<PluginLibrary> library;
};

constexpr float kCheckSampleRate = 44100.0f;
// The largest block any check processes; announced before processing.
constexpr int32_t kCheckMaxBlock = 8192;

// One instance for one check, closed when it goes out of scope.
class CheckInstance {
public:
    // Aborts the check when the entry point gives no usable record.
    explicit CheckInstance(CheckContext& context);
    ~CheckInstance();
    CheckInstance(const CheckInstance&) = delete;
    CheckInstance& operator=(const CheckInstance&) = delete;

    AEffect& effect() const { return *record; }
    intptr_t dispatch(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                      float opt = 0.0f) const;

    void open();
    // The usual order before audio: rate, block size, mains on, start.
    void startProcessing(int32_t blockSize = kCheckMaxBlock);
    void stopProcessing();
    void close();

private:
    CheckContext& checkContext;
    AEffect* record = nullptr;
    bool processing = false;
};

}  // namespace vsthost
