// An Xvfb server of the tests' own on a display number nobody else uses,
// made the DISPLAY for everything the test process starts or opens.
#pragma once

#include <sys/types.h>

#include <string>

namespace editortest {

class XvfbServer {
public:
    static bool installed();

    // Waits until the server accepts connections; throws if it cannot start.
    XvfbServer();
    // Stops the server and puts DISPLAY back as it was.
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
    bool hadDisplay_ = false;
    std::string oldDisplay_;
};

}  // namespace editortest
