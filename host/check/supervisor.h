// Runs the battery in child processes and prints each result as it comes. A
// child that dies fails the check it was running and a new child goes on
// with the next; one that stops answering fails its check and ends the run.
#pragma once

#include <chrono>
#include <string>

namespace vsthost {

class CheckReport;

void superviseChecks(const std::string& pluginPath, std::chrono::milliseconds perCheck, CheckReport& report);

}  // namespace vsthost
