/*
 * Gives each test its own connection to an Xvfb server that is started once per suite and stopped
 * after it.
 */
#include "x_test.h"

namespace editortest {

std::unique_ptr<XvfbServer> XServerTest::server_;
std::string XServerTest::startError_;

void XServerTest::SetUpTestSuite() {
    if (!XvfbServer::installed()) return;
    try {
        server_ = std::make_unique<XvfbServer>();
    } catch (const std::exception& error) {
        // Kept for SetUp, which reports it in every test.
        startError_ = error.what();
    }
}

void XServerTest::TearDownTestSuite() { server_.reset(); }

void XServerTest::SetUp() {
    // Must come before the next check: a failed start also leaves server_ empty and would
    // otherwise pass as a skip.
    if (!startError_.empty()) FAIL() << startError_;
    if (!server_) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
    display_ = XOpenDisplay(server_->display().c_str());
    ASSERT_NE(display_, nullptr) << "cannot connect to Xvfb on " << server_->display();
}

void XServerTest::TearDown() {
    // TearDown also runs after a skipped or failed SetUp, when there may be no connection.
    if (display_ != nullptr) XCloseDisplay(display_);
}

Window XServerTest::createTopLevel(int x, int y, int width, int height, long eventMask) {
    const int screen = DefaultScreen(display_);
    const Window window = XCreateSimpleWindow(display_, root(), x, y, static_cast<unsigned>(width),
                                              static_cast<unsigned>(height), 0, BlackPixel(display_, screen),
                                              WhitePixel(display_, screen));
    // Structure events are added to the caller's mask and selected before mapping, or the loop
    // below could wait forever for MapNotify.
    XSelectInput(display_, window, eventMask | StructureNotifyMask);
    XMapWindow(display_, window);
    XEvent event;
    do {
        XWindowEvent(display_, window, StructureNotifyMask, &event);
    } while (event.type != MapNotify);
    return window;
}

}  // namespace editortest
