// Runs a DAW's plug-in scanner as a child process, the way the DAW does, and
// collects what it printed. The wait is bounded: a scanner that hangs on a
// plug-in is killed and reported, instead of stalling the suite.
#pragma once

#include <string>
#include <vector>

#include "temp_dir.h"

namespace realhosts {

using hosttest::TempDir;

struct ScanRun {
    int exitCode = -1;   // -1 when a signal ended it
    int signal = 0;      // the signal that ended it, 0 if it exited
    bool killed = false; // still running at the limit, so killed
    std::string out;
    std::string err;
};

// Runs `program` with `args`, `input` on its standard input, HOME pointing to
// `home` (scanners may keep caches there), no display, and at most
// `limitSeconds` before it is killed.
ScanRun runScanner(const std::string& program, const std::vector<std::string>& args, const std::string& input,
                   const std::string& home, int limitSeconds = 60);

// The whole run, for failure messages.
std::string describe(const ScanRun& run);

bool isExecutable(const std::string& path);
bool isFile(const std::string& path);
std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& text);

}  // namespace realhosts
