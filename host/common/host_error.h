// Errors that end a vsthost run: the message becomes the one-line
// "vsthost: ..." report and the code the exit status.
#pragma once

#include <stdexcept>
#include <string>

namespace vsthost {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

class HostError : public std::runtime_error {
public:
    explicit HostError(const std::string& message, int exitCode = kExitFailure)
        : std::runtime_error(message), status(exitCode) {}
    int exitCode() const { return status; }

private:
    int status;  // the exit status
};

// Wrong command line, found before any file or plug-in is touched.
class UsageError : public HostError {
public:
    explicit UsageError(const std::string& message) : HostError(message, kExitUsage) {}
};

}  // namespace vsthost
