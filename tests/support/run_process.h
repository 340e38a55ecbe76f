// Runs a program as a child process and collects what it printed and how it
// ended: the one way every test here starts vsthost, a host's scanner or a
// helper such as python3 or lv2file.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace testsupport {

struct ProcessOptions {
    std::string input;                   // its standard input's bytes (empty: an empty one) ...
    std::string inputPath;               // ... or, when set, this file (a FIFO, /dev/zero)
    std::vector<std::string> unset;      // environment variables it goes without
    std::vector<std::string> set;        // "NAME=VALUE" entries it gets, replacing its own
    std::optional<off_t> fileSizeLimit;  // RLIMIT_FSIZE for it, in bytes
    // Its standard output through a pipe, read line by line as it runs
    // (Process::readLine), instead of collected at the end.
    bool readLines = false;
    // Seconds before it and whatever it started are killed; 0 for no limit.
    // A bound that keeps a hang from stalling the suite, not a speed target.
    int limitSeconds = 0;
};

struct ProcessResult {
    int exitCode = -1;    // -1 when a signal ended it
    int signal = 0;       // the signal that ended it, 0 if it exited
    bool killed = false;  // still running at the limit, so killed
    std::string out;      // with readLines: what readLine had not taken
    std::string err;
};

// A process left running, for tests that signal it or follow its output.
class Process {
public:
    // command: the program (a bare name is looked up in PATH) and its
    // arguments. Throws std::runtime_error when it cannot be started.
    Process(const std::vector<std::string>& command, const ProcessOptions& options = {});
    ~Process();  // kills it if it still runs
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    pid_t pid() const { return child; }
    // With readLines: the next line of its output without the newline; none
    // at the end.
    std::optional<std::string> readLine();
    // Waits for it to end (or kills it at the limit).
    ProcessResult finish();

private:
    pid_t child = -1;
    std::string captures;  // the folder of the output files
    int limitSeconds = 0;
    int outPipe = -1;
    std::string buffered;
};

ProcessResult runProcess(const std::vector<std::string>& command, const ProcessOptions& options = {});

// The whole run, for failure messages.
std::string describe(const ProcessResult& run);

}  // namespace testsupport
