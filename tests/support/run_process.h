// Runs a program as a child process to its end and collects what it printed
// and how it ended: the one way every test here starts vsthost, a host's
// scanner or a helper such as python3.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

struct ProcessOptions {
    std::string input;               // its standard input (empty: an empty one)
    std::vector<std::string> unset;  // environment variables it goes without
    std::vector<std::string> set;    // "NAME=VALUE" entries it gets, replacing its own
    // Seconds before it and whatever it started are killed; 0 for no limit.
    // A bound that keeps a hang from stalling the suite, not a speed target.
    int limitSeconds = 0;
};

struct ProcessResult {
    int exitCode = -1;    // -1 when a signal ended it
    int signal = 0;       // the signal that ended it, 0 if it exited
    bool killed = false;  // still running at the limit, so killed
    std::string out;
    std::string err;
};

// command: the program's path and its arguments. Throws std::runtime_error
// when the program cannot be started.
ProcessResult runProcess(const std::vector<std::string>& command, const ProcessOptions& options = {});

// The whole run, for failure messages.
std::string describe(const ProcessResult& run);

}  // namespace testsupport
