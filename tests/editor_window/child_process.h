// vsthost run as a child process whose output the test reads line by line
// while it runs.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace editortest {

class ChildProcess {
public:
    // Starts `program` with `args`; DISPLAY is left out of its environment
    // when withDisplay is false. Standard error goes to errorPath.
    ChildProcess(const std::string& program, const std::vector<std::string>& args, const std::string& errorPath,
                 bool withDisplay = true);
    ~ChildProcess();  // kills the child if it still runs
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The next line of standard output, without its newline; none at the end.
    std::optional<std::string> readLine();
    // The exit status, -1 when a signal ended it.
    int wait();

private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string buffered_;
    bool waited_ = false;
    int status_ = -1;
};

struct Finished {
    int exitCode = -1;
    std::vector<std::string> out;  // lines
    std::string err;
};

// Runs vsthost to the end.
Finished runVsthost(const std::vector<std::string>& args, bool withDisplay = true);

}  // namespace editortest
