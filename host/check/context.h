// What one check of `vsthost check` works with: the plug-in's module, and the
// way to tell the parent process what it is doing and how it ended.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vsthost {

class CheckModule;

// Ends a check at once; the battery catches it and reports what was recorded.
struct CheckAbort {};

class CheckContext {
public:
    // name: the running check's, the defect its own failures count as.
    CheckContext(int fd, CheckModule& module, std::string name);

    // Loaded on first use, so a module that fails to load fails the check asking.
    CheckModule& module();

    // Sent before each request that might not return, so a crash or a hang
    // can be pinned on it.
    void step(std::string_view what);
    // The first failure is reported; later ones are only counted. A failure
    // of the check's own concern counts as the check's defect; one that
    // another check may meet too (a text written past its buffer) names the
    // defect, so that the summary counts it once.
    void fail(std::string detail);
    void fail(std::string detail, std::string defect);
    [[noreturn]] void abort(std::string detail);
    [[noreturn]] void skip(std::string reason);
    // Shown after an "ok".
    void remark(std::string text);

    // Sends the result; returns false when the check failed.
    bool finish();

private:
    int fd;
    CheckModule& checkModule;
    std::string name;
    std::string firstFailure;
    std::size_t failures = 0;
    std::vector<std::string> defects;  // distinct, in the order met
    std::string remarkText;
    std::string skipReason;
    bool skipped = false;
};

}  // namespace vsthost
