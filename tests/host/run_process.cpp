/*
 * Puts the compiled-in vsthost path in front of the caller's arguments and translates the host
 * tests' options into those of the shared process runner. Direct runs, shell runs and runs left
 * going share that translation, so they get the same VSTHOST variable.
 */
#include "run_process.h"

namespace hosttest {
namespace {

testsupport::ProcessOptions processOptions(const RunOptions& options) {
    testsupport::ProcessOptions result;
    result.inputPath = options.stdinPath;
    result.fileSizeLimit = options.fileSizeLimit;
    result.set = {std::string("VSTHOST=") + VSTHOST_PATH};
    return result;
}

std::vector<std::string> vsthostCommand(const std::vector<std::string>& args) {
    std::vector<std::string> command{VSTHOST_PATH};
    command.insert(command.end(), args.begin(), args.end());
    return command;
}

}  // namespace

RunResult runVsthost(const std::vector<std::string>& args, const RunOptions& options) {
    return testsupport::runProcess(vsthostCommand(args), processOptions(options));
}

RunResult runShell(const std::string& command) {
    // Empty options give the shell /dev/null as its input and no file size limit.
    return testsupport::runProcess({"/bin/sh", "-c", command}, processOptions({}));
}

RunningVsthost::RunningVsthost(const std::vector<std::string>& args, const RunOptions& options)
    : process(vsthostCommand(args), processOptions(options)) {}

}  // namespace hosttest
