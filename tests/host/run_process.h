// Runs the vsthost binary and collects what it printed and how it ended.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace hosttest {

struct RunResult {
    int exitCode = -1;  // -1 when it died from a signal
    int signal = 0;     // the signal it died from, if it did
    std::string out;
    std::string err;
};

struct RunOptions {
    std::string stdinPath = "/dev/null";
    std::optional<off_t> fileSizeLimit;  // RLIMIT_FSIZE for the run, in bytes
};

RunResult runVsthost(const std::vector<std::string>& args, const RunOptions& options = {});

// Runs `command` with /bin/sh, $VSTHOST naming the binary: for real pipes.
RunResult runShell(const std::string& command);

// A run left going, for tests that signal it on its way.
class RunningVsthost {
public:
    RunningVsthost(const std::vector<std::string>& args, const RunOptions& options = {});
    ~RunningVsthost();
    RunningVsthost(const RunningVsthost&) = delete;
    RunningVsthost& operator=(const RunningVsthost&) = delete;

    pid_t pid() const { return child; }
    RunResult finish();  // waits for it to end

private:
    pid_t child = -1;
    std::string captures;
};

}  // namespace hosttest
