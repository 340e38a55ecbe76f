// The checks of a Windows test host run as a program (not under gtest):
// each counted, a failure printed as it happens, and the last line the
// tally the suite's pass pattern reads:
// "<host>: all N checks passed" or "<host>: M of N checks failed".
#pragma once

#include <cstdio>
#include <string>

namespace wintest {

class HostChecks {
public:
    explicit HostChecks(const char* host) : host(host) {}

    void check(bool ok, const std::string& what) {
        ++checks;
        if (ok) return;
        ++failures;
        std::printf("FAIL: %s\n", what.c_str());
        std::fflush(stdout);
    }

    // The tally's line; the host's exit code.
    int summary() const {
        if (failures == 0)
            std::printf("%s: all %d checks passed\n", host, checks);
        else
            std::printf("%s: %d of %d checks failed\n", host, failures, checks);
        return failures == 0 ? 0 : 1;
    }

private:
    const char* host;
    int checks = 0;
    int failures = 0;
};

}  // namespace wintest
