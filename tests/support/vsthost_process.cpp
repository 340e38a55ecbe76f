/*
 * Translates the host tests' run options into those of the shared process runner and puts the
 * binary's path in front of the arguments. Direct runs, shell runs and runs left going share the
 * same setup.
 */
#include "tests/support/vsthost_process.h"

#include "test_paths.h"

namespace hosttest {
namespace {

// The time limit stays at its default of 0, so finish() waits as long as the run takes.
testsupport::ProcessOptions processOptions(const RunOptions& options) {
    testsupport::ProcessOptions result;
    result.inputPath = options.stdinPath;
    result.fileSizeLimit = options.fileSizeLimit;
    result.set = {std::string("VSTHOST=") + testpaths::kVsthost};
    return result;
}

std::vector<std::string> vsthostCommand(const std::vector<std::string>& args) {
    std::vector<std::string> command{testpaths::kVsthost};
    command.insert(command.end(), args.begin(), args.end());
    return command;
}

}  // namespace

RunResult runVsthost(const std::vector<std::string>& args, const RunOptions& options) {
    return testsupport::runProcess(vsthostCommand(args), processOptions(options));
}

RunResult runShell(const std::string& command) {
    // Default options, so the shell's own stdin is /dev/null unless the command redirects it.
    return testsupport::runProcess({"/bin/sh", "-c", command}, processOptions({}));
}

RunningVsthost::RunningVsthost(const std::vector<std::string>& args, const RunOptions& options)
    : process(vsthostCommand(args), processOptions(options)) {}

}  // namespace hosttest
