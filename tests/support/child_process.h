// vsthost run as a child process whose output the test reads line by line
// while it runs, through the tests' one process runner.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tests/support/run_process.h"

namespace editortest {

class ChildProcess {
public:
    // Starts `program` with `args`; DISPLAY is left out of its environment
    // when withDisplay is false. Standard error goes to errorPath once it ends.
    ChildProcess(const std::string& program, const std::vector<std::string>& args, const std::string& errorPath,
                 bool withDisplay = true);

    // The next line of standard output, without its newline; none at the end.
    std::optional<std::string> readLine() { return process.readLine(); }
    // The exit status, -1 when a signal ended it.
    int wait();

private:
    testsupport::Process process;
    std::string errorPath;
    std::optional<int> status;
};

struct Finished {
    int exitCode = -1;
    std::vector<std::string> out;  // lines
    std::string err;
};

// Runs vsthost to the end.
Finished runVsthost(const std::vector<std::string>& args, bool withDisplay = true);

}  // namespace editortest
