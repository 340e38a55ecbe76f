// What one check of `vsthost check` works with: the plug-in's module, and the
// way to tell the parent process what it is doing and how it ended.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vsthost {

class CheckModule;

// Ends a check at once; the battery catches it and reports what was recorded.
struct CheckAbort {};

class CheckContext {
public:
    CheckContext(int fd, CheckModule& module);

    // Loaded on first use, so a module that fails to load fails the check asking.
    CheckModule& module();

    // Sent before each request that might not return, so a crash or a hang
    // can be pinned on it.
    void step(std::string_view what);
    // The first failure is reported; later ones are only counted.
    void fail(std::string detail);
    [[noreturn]] void abort(std::string detail);
    [[noreturn]] void skip(std::string reason);
    // Shown after an "ok".
    void remark(std::string text);

    // Sends the result; returns false when the check failed.
    bool finish();

private:
    int fd_;
    CheckModule& module_;
    std::string firstFailure_;
    std::size_t failures_ = 0;
    std::string remark_;
    std::string skipReason_;
    bool skipped_ = false;
};

}  // namespace vsthost
