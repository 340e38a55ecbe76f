// The base of tests that need an X server: one Xvfb for the suite, and a
// connection of the test's own to look at and drive it.
#pragma once

// Before the X11 headers, whose None and Bool macros would break it.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <memory>
#include <string>

#include "tests/support/xvfb_server.h"

namespace editortest {

class XServerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    Display* display() const { return connection; }
    Window root() const { return DefaultRootWindow(connection); }

    // A mapped top-level window at (x, y), ready when this returns.
    Window createTopLevel(int x, int y, int width, int height, long eventMask = StructureNotifyMask);

private:
    static std::unique_ptr<XvfbServer> server;
    static std::string startError;
    Display* connection = nullptr;
};

}  // namespace editortest
