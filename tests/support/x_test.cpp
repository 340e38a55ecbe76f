/*
 * Shares one server across the suite, while each test opens and closes its own connection. Suite
 * set-up only records a failed start; SetUp then turns it into a failure of each test, or a skip
 * where Xvfb is missing.
 */
#include "tests/support/x_test.h"

namespace editortest {

std::unique_ptr<XvfbServer> XServerTest::server;
std::string XServerTest::startError;

void XServerTest::SetUpTestSuite() {
    if (!XvfbServer::installed()) return;
    try {
        server = std::make_unique<XvfbServer>();
    } catch (const std::exception& error) {
        startError = error.what();
    }
}

void XServerTest::TearDownTestSuite() { server.reset(); }

void XServerTest::SetUp() {
    // Tested first because the server is null after a failed start too, which would otherwise pass
    // for a skip.
    if (!startError.empty()) FAIL() << startError;
    if (!server) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
    connection = XOpenDisplay(server->display().c_str());
    ASSERT_NE(connection, nullptr) << "cannot connect to Xvfb on " << server->display();
}

void XServerTest::TearDown() {
    // Null when SetUp skipped or failed, since TearDown still runs then.
    if (connection != nullptr) XCloseDisplay(connection);
}

Window XServerTest::createTopLevel(int x, int y, int width, int height, long eventMask) {
    const int screen = DefaultScreen(connection);
    const Window window =
        XCreateSimpleWindow(connection, root(), x, y, static_cast<unsigned>(width), static_cast<unsigned>(height), 0,
                            BlackPixel(connection, screen), WhitePixel(connection, screen));
    // Selected before mapping, whatever the caller's mask, or the loop below could wait forever.
    XSelectInput(connection, window, eventMask | StructureNotifyMask);
    XMapWindow(connection, window);
    XEvent event;
    do {
        XWindowEvent(connection, window, StructureNotifyMask, &event);
    } while (event.type != MapNotify);
    return window;
}

}  // namespace editortest
