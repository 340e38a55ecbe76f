// Runs the battery, each check in a child process of its own, and hands
// each result to the report as it comes. A child that dies fails the check
// it was running; one that stops answering fails its check and ends the run.
#pragma once

#include <chrono>
#include <string>

namespace vsthost {

class CheckReport;

struct SuperviseOptions {
    std::chrono::milliseconds perCheck{120'000};  // longest one run of a check may take
    int repeat = 1;                               // runs of the checks whose faults show only now and then (1 or more)
};

void superviseChecks(const std::string& pluginPath, const SuperviseOptions& options, CheckReport& report);

}  // namespace vsthost
