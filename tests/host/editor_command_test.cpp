// vsthost editor under Xvfb: the window it opens, the screenshot, and the
// notification lines a plug-in's editor causes.

// Before the X11 headers, whose None and Bool macros would break it.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/editor_lookup.h"
#include "test_paths.h"
#include "tests/support/png_file.h"
#include "tests/support/temp_dir.h"
#include "tests/support/x_test.h"

namespace editortest {
namespace {

using testsupport::TempDir;

// Runs vsthost's editor command and checks it from outside, by its exit code, its output, the PNG
// it writes and the window a second X client can see. Most tests let the command run to its end
// and then look at the results. The click test keeps it running as a child process instead, finds
// its window from the root, injects input and reads the output as it arrives. A table at the end
// feeds one parameterised test with command lines that must fail with a single line of error and
// leave no file.
constexpr uint32_t kRed = 0xff0000;
constexpr uint32_t kBlue = 0x0000ff;

class EditorWindowCommand : public XServerTest {};

TEST_F(EditorWindowCommand, ScreenshotShowsWhatTheEditorDrew) {
    TempDir dir;
    const Finished run = runVsthost({"editor", testpaths::kFakeEditorPlugin, "--screenshot", dir.file("shot.png")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Picture shot = readPng(dir.file("shot.png"));
    ASSERT_EQ(shot.width, 200);
    ASSERT_EQ(shot.height, 100);
    // The fake editor is red on its left half and blue on its right.
    for (int y : {0, 50, 99}) {
        // Columns 99 and 100 lie on either side of the colour border at 200 / 2, and 0 and 199 are
        // the outer edges, so a picture shifted by one pixel fails, as does one with red and blue
        // swapped.
        for (int x : {0, 60, 99}) EXPECT_EQ(shot.rgb(x, y), kRed) << x << ", " << y;
        for (int x : {100, 150, 199}) EXPECT_EQ(shot.rgb(x, y), kBlue) << x << ", " << y;
    }
    EXPECT_EQ(dir.entries(), (std::set<std::string>{"shot.png"}));
}

TEST_F(EditorWindowCommand, ScreenshotWithSecondsKeepsRunning) {
    TempDir dir;
    const Finished run =
        runVsthost({"editor", testpaths::kFakeEditorPlugin, "--screenshot", dir.file("shot.png"), "--seconds", "0.5"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(readPng(dir.file("shot.png")).width, 200);
}

TEST_F(EditorWindowCommand, SecondsEndTheRun) {
    const Finished run = runVsthost({"editor", testpaths::kFakeEditorPlugin, "--seconds", "0.2"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Nobody clicks during this run, so there is no edit to report and standard output has to stay
    // empty.
    EXPECT_TRUE(run.out.empty());
}

// Returns an empty string when the window has no name. Xlib allocates the name, so it is copied
// and then released with XFree.
std::string windowName(Display* display, Window window) {
    char* name = nullptr;
    std::string result;
    if (XFetchName(display, window, &name) != 0 && name != nullptr) {
        result = name;
        XFree(name);
    }
    return result;
}

// Sends the client message a window manager sends when the user closes a window. The window is not
// destroyed from here: vsthost receives a request and has to shut down by itself, which is what
// lets the caller check its exit code.
void askToClose(Display* display, Window window) {
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = window;
    message.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    // Format 32 makes Xlib take the payload from the array of longs, data.l, even where a long has
    // 64 bits.
    message.xclient.format = 32;
    message.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    message.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &message);
    // XSendEvent only queues the request in this client's buffer. Without the sync the caller
    // could block reading vsthost's output while the message had not yet left.
    XSync(display, False);
}

// A click in the editor goes through the X server, the plug-in's window back
// end and the host callback to vsthost's output; closing the window like a
// window manager would ends the run.
TEST_F(EditorWindowCommand, ClickIsPrintedAsAnEditAndClosingEndsTheRun) {
    TempDir dir;
    // The server reports new child windows only to clients that have already asked for them. The
    // selection, and the sync that makes it take effect, must therefore come before vsthost
    // starts, or its window could appear unnoticed.
    XSelectInput(display(), root(), SubstructureNotifyMask);
    XSync(display(), False);
    ChildProcess vsthost(testpaths::kVsthost, {"editor", testpaths::kFakeEditorPlugin}, dir.file("stderr"));
    const auto [top, editor] = waitForEditor(display(), root());
    EXPECT_EQ(windowName(display(), top), "vsthost: Fake Editor");
    XWindowAttributes attributes;
    ASSERT_NE(XGetWindowAttributes(display(), top, &attributes), 0);
    EXPECT_EQ(attributes.width, 200);
    EXPECT_EQ(attributes.height, 100);

    int x = 0, y = 0;
    Window ignored;
    // XTest moves the pointer in screen coordinates, so the point (50, 30) inside the editor is
    // translated to the root first. Its x decides the value expected below: 50 / 200 = 0.25.
    XTranslateCoordinates(display(), editor, root(), 50, 30, &x, &y, &ignored);
    XTestFakeMotionEvent(display(), DefaultScreen(display()), x, y, CurrentTime);
    XTestFakeButtonEvent(display(), 1, True, CurrentTime);
    XTestFakeButtonEvent(display(), 1, False, CurrentTime);
    XSync(display(), False);

    std::vector<std::string> lines;
    while (auto line = vsthost.readLine()) {
        lines.push_back(*line);
        // vsthost is still running at this point, so reading past the last expected line would
        // wait for output that does not come. If the process ends early, the loop stops as well
        // and the comparison fails with the lines received so far.
        if (*line == "end-edit 0") break;
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"begin-edit 0", "automate 0 0.250000", "end-edit 0"}));
    askToClose(display(), top);
    // The end of the output is read before the exit code, which also proves that closing the
    // window printed no further lines.
    EXPECT_EQ(vsthost.readLine(), std::nullopt);
    EXPECT_EQ(vsthost.wait(), 0);
}

TEST_F(EditorWindowCommand, WideonScreenshotHasTheEditorsSize) {
    if (std::string(testpaths::kWideonPlugin).empty()) GTEST_SKIP() << "no wideon target in this build";
    TempDir dir;
    const Finished run =
        runVsthost({"editor", testpaths::kWideonPlugin, "--screenshot", dir.file("out.png"), "--seconds", "1"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Picture shot = readPng(dir.file("out.png"));
    EXPECT_EQ(shot.width, 512);
    EXPECT_EQ(shot.height, 384);
}

// One row of the failure table. Since exactly one newline is allowed on standard error, a message
// that ends in a newline fixes the whole line, while one without it, such as "vsthost: bad
// --seconds", fixes only the beginning.
struct FailureCase {
    const char* name;
    std::vector<std::string> args;  // after "editor"; $DIR is the test's directory
    bool withDisplay;
    int exitCode;
    std::string message;  // how the one line of standard error begins
};

// Failures name the case rather than dump its bytes.
void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class EditorWindowCommandFailure : public XServerTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(EditorWindowCommandFailure, EndsWithOneLineAndNoFile) {
    TempDir dir;
    std::vector<std::string> args{"editor"};
    for (std::string arg : GetParam().args) {
        if (const auto at = arg.find("$DIR"); at != std::string::npos) arg.replace(at, 4, dir.path());
        args.push_back(arg);
    }
    const Finished run = runVsthost(args, GetParam().withDisplay);
    EXPECT_EQ(run.exitCode, GetParam().exitCode);
    std::string message = GetParam().message;
    // The UnwritableScreenshot message names the directory twice, so every occurrence is replaced.
    // The arguments in the table hold $DIR at most once, which is why a single find is enough
    // above. The loop ends because the directory's path does not itself contain $DIR.
    for (auto at = message.find("$DIR"); at != std::string::npos; at = message.find("$DIR")) {
        message.replace(at, 4, dir.path());
    }
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // that does not scan the rest of the text.
    EXPECT_EQ(run.err.rfind(message, 0), 0u) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_TRUE(dir.entries().empty());
}

// Exit code 2 marks rows whose command line is refused, and 1 marks those that fail later, at the
// display, the plug-in or the screenshot. Each row's name becomes part of a test name, so it must
// be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Failures, EditorWindowCommandFailure,
    ::testing::Values(
        FailureCase{"NoDisplay",
                    {testpaths::kFakeEditorPlugin},
                    false,
                    1,
                    "vsthost: cannot open display: DISPLAY is not set (run under xvfb-run for a virtual one)\n"},
        FailureCase{"NoEditor",
                    {testpaths::kFakeGainPlugin},
                    true,
                    1,
                    "vsthost: " + std::string(testpaths::kFakeGainPlugin) + ": the plug-in has no editor\n"},
        FailureCase{"NoPlugin", {"$DIR/missing.so"}, true, 1, "vsthost: cannot load "},
        FailureCase{"UnwritableScreenshot",
                    {testpaths::kFakeEditorPlugin, "--screenshot", "$DIR/no/such/dir/shot.png"},
                    true,
                    1,
                    "vsthost: cannot write $DIR/no/such/dir/shot.png: there is no folder $DIR/no/such/dir\n"},
        FailureCase{
            "NegativeSeconds", {testpaths::kFakeEditorPlugin, "--seconds", "-1"}, true, 2, "vsthost: bad --seconds"},
        FailureCase{
            "WordForSeconds", {testpaths::kFakeEditorPlugin, "--seconds", "soon"}, true, 2, "vsthost: bad --seconds"},
        FailureCase{"EmptyScreenshot",
                    {testpaths::kFakeEditorPlugin, "--screenshot", ""},
                    true,
                    2,
                    "vsthost: empty --screenshot"},
        FailureCase{"NoArguments", {}, true, 2, "vsthost: editor takes PLUGIN"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace editortest
