#include "scanner_run.h"

#include <sys/stat.h>
#include <unistd.h>

namespace realhosts {

bool isExecutable(const std::string& path) { return access(path.c_str(), X_OK) == 0 && isFile(path); }

bool isFile(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

ScanRun runScanner(const std::string& program, const std::vector<std::string>& args, const std::string& input,
                   const std::string& home, int limitSeconds) {
    std::vector<std::string> command{program};
    command.insert(command.end(), args.begin(), args.end());
    testsupport::ProcessOptions options;
    options.input = input;
    // Headless and isolated: no display to open windows on, a private HOME,
    // and Qt told to need no platform in case a scanner asks for one.
    options.unset = {"DISPLAY", "WAYLAND_DISPLAY"};
    options.set = {"HOME=" + home, "QT_QPA_PLATFORM=offscreen"};
    options.limitSeconds = limitSeconds;
    return testsupport::runProcess(command, options);
}

}  // namespace realhosts
