#include "host/check/report.h"

#include <cstdio>

namespace vsthost {
namespace {

// Flushed at once: the user watches a slow check, and the next child is
// forked with nothing left in the buffer to print twice.
void line(const std::string& text) {
    std::printf("%s\n", text.c_str());
    std::fflush(stdout);
}

}  // namespace

void CheckReport::passed(const std::string& name, const std::string& remark) {
    ++passed_;
    line("ok   " + name + (remark.empty() ? "" : " (" + remark + ")"));
}

void CheckReport::failed(const std::string& name, const std::string& detail) {
    ++failed_;
    line("FAIL " + name + ": " + detail);
}

void CheckReport::skipped(const std::string& name, const std::string& reason) {
    ++skipped_;
    line("skip " + name + ": " + reason);
}

void CheckReport::notRun(std::size_t count, const std::string& reason) {
    if (count == 0) {
        return;
    }
    skipped_ += count;
    line("skip " + std::to_string(count) + " remaining check" + (count == 1 ? "" : "s") + ": " + reason);
}

void CheckReport::summary() const {
    const std::size_t checks = passed_ + failed_;
    std::string text =
        std::to_string(checks) + (checks == 1 ? " check, " : " checks, ") + std::to_string(failed_) + " failed";
    if (skipped_ > 0) {
        text += ", " + std::to_string(skipped_) + " skipped";
    }
    line(text);
}

}  // namespace vsthost
