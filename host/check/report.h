// What `vsthost check` prints: one line per check and a summary.
#pragma once

#include <cstddef>
#include <string>

namespace vsthost {

class CheckReport {
public:
    void passed(const std::string& name, const std::string& remark);
    void failed(const std::string& name, const std::string& detail);
    void skipped(const std::string& name, const std::string& reason);
    void notRun(std::size_t count, const std::string& reason);
    // "41 checks, 2 failed", and how many were skipped if any.
    void summary() const;

    std::size_t failures() const { return failed_; }

private:
    std::size_t passed_ = 0;
    std::size_t failed_ = 0;
    std::size_t skipped_ = 0;
};

}  // namespace vsthost
