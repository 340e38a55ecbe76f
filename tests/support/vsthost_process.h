// vsthost as the host tests run it: the binary this build made, through the
// tests' one process runner, with $VSTHOST naming it for shell commands.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/support/run_process.h"

namespace hosttest {

using RunResult = testsupport::ProcessResult;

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

    pid_t pid() const { return process.pid(); }
    RunResult finish() { return process.finish(); }  // waits for it to end

private:
    testsupport::Process process;
};

}  // namespace hosttest
