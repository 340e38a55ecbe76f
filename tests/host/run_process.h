// Runs the vsthost binary and collects what it printed and how it ended.
#pragma once

#include <string>
#include <vector>

namespace hosttest {

struct RunResult {
    int exitCode = -1;  // -1 when it died from a signal
    std::string out;
    std::string err;
};

RunResult runVsthost(const std::vector<std::string>& args);

}  // namespace hosttest
