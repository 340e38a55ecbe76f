// An Xvfb server of the tests' own on a display number nobody else uses,
// made the DISPLAY for everything the test process starts or opens unless
// asked otherwise.
#pragma once

#include <sys/types.h>

#include <string>

namespace editortest {

class XvfbServer {
public:
    static bool installed();

    // Waits until the server accepts connections; throws if it cannot start.
    // screen: Xvfb's WIDTHxHEIGHTxDEPTH for its one screen.
    explicit XvfbServer(const std::string& screen = "1024x768x24", bool becomeDisplay = true);
    // Stops the server and puts DISPLAY back as it was if it changed it.
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    const std::string& display() const { return displayName; }

private:
    pid_t pid = -1;
    std::string displayName;
    bool becameDisplay = false;
    bool hadDisplay = false;
    std::string oldDisplay;
};

}  // namespace editortest
