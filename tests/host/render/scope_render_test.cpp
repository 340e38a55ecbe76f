// vsthost render --scope: the goniometer picture of input and output.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "test_paths.h"
#include "tests/support/png_file.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_audio.h"

namespace editortest {
namespace {

using hosttest::Audio;
using testsupport::TempDir;

constexpr int kPanel = 300;
constexpr int kLabelRows = 22;  // titles live above this row

// The dots are green, unlike the grey axes, the labels and the dark ground.
bool isDot(uint32_t rgb) {
    const int r = static_cast<int>(rgb >> 16 & 0xff);
    const int g = static_cast<int>(rgb >> 8 & 0xff);
    return g - r > 30;
}

// Which pixels of one panel, below the labels, are dots.
std::vector<bool> dots(const Picture& picture, int panelLeft) {
    std::vector<bool> mask;
    for (int y = kLabelRows; y < picture.height; ++y)
        for (int x = 0; x < kPanel - 1; ++x) mask.push_back(isDot(picture.rgb(panelLeft + x, y)));
    return mask;
}

struct DotSpread {
    int leftmost = kPanel, rightmost = -kPanel;  // columns from the panel's centre
    int topColumn = 0, bottomColumn = 0;         // of the highest and the lowest dot
};

DotSpread spread(const Picture& picture, int panelLeft) {
    DotSpread s;
    bool seen = false;
    for (int y = kLabelRows; y < picture.height; ++y)
        for (int x = 0; x < kPanel; ++x) {
            if (!isDot(picture.rgb(panelLeft + x, y))) continue;
            const int column = x - kPanel / 2;
            s.leftmost = std::min(s.leftmost, column);
            s.rightmost = std::max(s.rightmost, column);
            if (!seen) s.topColumn = column;
            s.bottomColumn = column;
            seen = true;
        }
    return s;
}

// Left louder than right and not in phase: the image leans to one side and is wide.
Audio leaningSignal(long frames) {
    Audio audio;
    for (long i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / audio.sampleRate;
        audio.samples.push_back(static_cast<float>(0.8 * std::sin(2 * M_PI * 441 * t)));
        audio.samples.push_back(static_cast<float>(0.3 * std::sin(2 * M_PI * 441 * t + 1.0)));
    }
    return audio;
}

struct Rendered {
    Finished run;
    std::set<std::string> files;
};

Rendered render(const TempDir& dir, const std::string& plugin, const std::vector<std::string>& options,
                long frames = 4410) {
    hosttest::writeAudio(dir.file("in.wav"), leaningSignal(frames));
    std::vector<std::string> args{"render", plugin, dir.file("in.wav"), dir.file("out.wav")};
    args.insert(args.end(), options.begin(), options.end());
    Rendered rendered{runVsthost(args), {}};
    rendered.files = dir.entries();
    return rendered;
}

TEST(ScopeRender, DrawsTwoPanelsOfTheExpectedSize) {
    TempDir dir;
    const Rendered r = render(dir, testpaths::kFakeEditorPlugin, {"--scope", dir.file("scope.png")});
    ASSERT_EQ(r.run.exitCode, 0) << r.run.err;
    EXPECT_EQ(r.files, (std::set<std::string>{"in.wav", "out.wav", "scope.png"}));
    const Picture scope = readPng(dir.file("scope.png"));
    EXPECT_EQ(scope.width, 2 * kPanel);
    EXPECT_EQ(scope.height, kPanel);
}

TEST(ScopeRender, UnchangedSoundDrawsTheSameDotsOnBothSides) {
    TempDir dir;
    const Rendered r = render(dir, testpaths::kFakeEditorPlugin, {"--scope", dir.file("scope.png")});
    ASSERT_EQ(r.run.exitCode, 0) << r.run.err;
    const Picture scope = readPng(dir.file("scope.png"));
    const std::vector<bool> input = dots(scope, 0);
    EXPECT_GT(std::count(input.begin(), input.end(), true), 100);
    EXPECT_EQ(input, dots(scope, kPanel));
}

// Side is across and mid up, left to the left: with left the louder channel
// the image leans left (the highest dot has L > R), and a mono sum has no side
// at all, so its dots sit on the vertical mid axis.
TEST(ScopeRender, SideIsAcrossAndMonoIsOnTheMidAxis) {
    TempDir dir;
    const Rendered r = render(dir, testpaths::kFakeEditorPlugin, {"--set", "Mono=1", "--scope", dir.file("scope.png")});
    ASSERT_EQ(r.run.exitCode, 0) << r.run.err;
    const Picture scope = readPng(dir.file("scope.png"));
    const DotSpread input = spread(scope, 0);
    EXPECT_LT(input.leftmost, -20);
    EXPECT_GT(input.rightmost, 20);
    EXPECT_LT(input.topColumn, -20);
    EXPECT_GT(input.bottomColumn, 20);
    const DotSpread output = spread(scope, kPanel);
    EXPECT_GE(output.leftmost, -2);
    EXPECT_LE(output.rightmost, 2);
}

TEST(ScopeRender, ProgramThatChangesTheImageDrawsDifferentHalves) {
    if (std::string(testpaths::kWideonPlugin).empty()) GTEST_SKIP() << "no wideon target in this build";
    TempDir dir;
    const Rendered r = render(dir, testpaths::kWideonPlugin, {"--program", "3", "--scope", dir.file("scope.png")});
    ASSERT_EQ(r.run.exitCode, 0) << r.run.err;
    const Picture scope = readPng(dir.file("scope.png"));
    ASSERT_EQ(scope.width, 2 * kPanel);
    EXPECT_NE(dots(scope, 0), dots(scope, kPanel));
}

TEST(ScopeRender, LongFileStillDrawsEveryPart) {
    TempDir dir;
    const Rendered r = render(dir, testpaths::kFakeEditorPlugin, {"--scope", dir.file("scope.png")}, 441000);
    ASSERT_EQ(r.run.exitCode, 0) << r.run.err;
    const Picture scope = readPng(dir.file("scope.png"));
    const std::vector<bool> input = dots(scope, 0);
    EXPECT_GT(std::count(input.begin(), input.end(), true), 100);
}

TEST(ScopeRender, UnwritableScopeLeavesNoFiles) {
    TempDir dir;
    const Rendered r = render(dir, testpaths::kFakeEditorPlugin, {"--scope", dir.file("no/such/dir/scope.png")});
    EXPECT_EQ(r.run.exitCode, 1);
    EXPECT_EQ(r.run.err, "vsthost: cannot write " + dir.file("no/such/dir/scope.png") + ": there is no folder " +
                             dir.file("no/such/dir") + "\n");
    EXPECT_EQ(r.files, (std::set<std::string>{"in.wav"}));
}

TEST(ScopeRender, EmptyScopeIsAUsageError) {
    TempDir dir;
    const Rendered r = render(dir, testpaths::kFakeEditorPlugin, {"--scope", ""});
    EXPECT_EQ(r.run.exitCode, 2);
    EXPECT_EQ(r.files, (std::set<std::string>{"in.wav"}));
}

}  // namespace
}  // namespace editortest
