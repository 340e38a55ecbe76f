/*
 * Two ways to run a child over the shared process runner: ChildProcess hands out lines while the
 * program runs, and runVsthost waits for the end and splits the output afterwards. Both build
 * their command line and options with the same two helpers.
 */
#include "tests/support/child_process.h"

#include <sstream>

#include "test_paths.h"
#include "tests/support/temp_dir.h"

namespace editortest {
namespace {

testsupport::ProcessOptions options(bool withDisplay, bool readLines) {
    testsupport::ProcessOptions result;
    if (!withDisplay) {
        result.unset = {"DISPLAY"};
    }
    result.readLines = readLines;
    return result;
}

std::vector<std::string> command(const std::string& program, const std::vector<std::string>& args) {
    // The program comes first, ahead of its arguments, as the runner takes both in one list.
    std::vector<std::string> result{program};
    result.insert(result.end(), args.begin(), args.end());
    return result;
}

}  // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args,
                           const std::string& errorPath, bool withDisplay)
    : process(command(program, args), options(withDisplay, true)), errorPath(errorPath) {}

int ChildProcess::wait() {
    // Only the first call finishes the process and writes the error file; later calls return the
    // stored status.
    if (!status) {
        const testsupport::ProcessResult run = process.finish();
        testsupport::writeFile(errorPath, run.err);
        status = run.exitCode;
    }
    return *status;
}

Finished runVsthost(const std::vector<std::string>& args, bool withDisplay) {
    const testsupport::ProcessResult run =
        testsupport::runProcess(command(testpaths::kVsthost, args), options(withDisplay, false));
    Finished result;
    result.exitCode = run.exitCode;
    std::istringstream lines(run.out);
    // A final newline adds no empty entry: "a\nb\n" gives two lines.
    for (std::string line; std::getline(lines, line);) result.out.push_back(line);
    result.err = run.err;
    return result;
}

}  // namespace editortest
