// Runs a DAW's plug-in scanner as a child process, the way the DAW does, and
// collects what it printed. The wait is bounded: a scanner that hangs on a
// plug-in is killed and reported, instead of stalling the suite.
#pragma once

#include <string>
#include <vector>

#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"

namespace realhosts {

using testsupport::describe;
using testsupport::readFile;
using testsupport::TempDir;
using testsupport::writeFile;
using ScanRun = testsupport::ProcessResult;

// Runs `program` with `args`, `input` on its standard input, HOME pointing to
// `home` (scanners may keep caches there), no display, and at most
// `limitSeconds` before it is killed.
ScanRun runScanner(const std::string& program, const std::vector<std::string>& args, const std::string& input,
                   const std::string& home, int limitSeconds = 60);

bool isExecutable(const std::string& path);
bool isFile(const std::string& path);

}  // namespace realhosts
