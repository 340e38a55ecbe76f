// vsthost never writes over what it reads, keeps what an output path names
// (devices, FIFOs, links, modes), and leaves no temporary behind.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/output_checks.h"
#include "test_paths.h"
#include "tests/support/vsthost_process.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_audio.h"

namespace hosttest {
namespace {

namespace fs = std::filesystem;

// Every name in the folder with what it holds, links as their targets.
std::map<std::string, std::string> snapshot(const testsupport::TempDir& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        files[name] = entry.is_symlink() ? "-> " + fs::read_symlink(entry.path()).string()
                                         : testsupport::readFile(entry.path().string());
    }
    return files;
}

// in.wav, a hard link and a symbolic link to it, a copy of the plug-in, and
// links with picture names to the input and to an output not yet written.
void prepare(const testsupport::TempDir& dir) {
    writeAudio(dir.file("in.wav"), testSignal(500));
    fs::create_hard_link(dir.file("in.wav"), dir.file("hard.wav"));
    fs::create_symlink("in.wav", dir.file("link.wav"));
    fs::create_symlink("in.wav", dir.file("in.png"));
    fs::create_symlink("new.wav", dir.file("new.png"));
    fs::copy_file(testpaths::kFakeGainPlugin, dir.file("copy.so"));
    fs::create_symlink("copy.so", dir.file("copy.png"));
}

struct RefusedCase {
    const char* name;
    std::vector<std::string> args;  // "@/" stands for the case's folder
    const char* words;
};

std::vector<std::string> render(const std::string& out, std::vector<std::string> options = {}) {
    std::vector<std::string> args{"render", "@/copy.so", "@/in.wav", out};
    args.insert(args.end(), options.begin(), options.end());
    return args;
}

class VsthostRefusedOutputs : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(VsthostRefusedOutputs, NothingIsWritten) {
    testsupport::TempDir dir;
    prepare(dir);
    const auto before = snapshot(dir);
    std::vector<std::string> args;
    for (const std::string& arg : GetParam().args) {
        args.push_back(arg.rfind("@/", 0) == 0 ? dir.file(arg.substr(2)) : arg);
    }
    const RunResult result = runVsthost(args);
    EXPECT_TRUE(failedWith(result, 2, GetParam().words));
    EXPECT_EQ(snapshot(dir), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VsthostRefusedOutputs,
    ::testing::Values(
        RefusedCase{"OutputIsTheInput", render("@/in.wav"), "OUT"},
        RefusedCase{"OutputIsTheInputByDotSlash", render("@/./in.wav"), "is the same file as IN"},
        RefusedCase{"OutputIsTheInputBySymlink", render("@/link.wav"), "is the same file as IN"},
        RefusedCase{"OutputIsTheInputByHardLink", render("@/hard.wav"), "is the same file as IN"},
        RefusedCase{"OutputIsThePlugin", render("@/copy.so", {"--format", "wav"}), "is the same file as PLUGIN"},
        RefusedCase{"ScopeIsTheInput", render("@/out.wav", {"--scope", "@/in.wav"}), "must end in .png"},
        RefusedCase{"ScopeIsTheInputByLink", render("@/out.wav", {"--scope", "@/in.png"}), "is the same file as IN"},
        RefusedCase{"ScopeIsTheOutput", render("@/out.wav", {"--scope", "@/out.wav"}), "must end in .png"},
        RefusedCase{"ScopeIsTheOutputToBe", render("@/new.wav", {"--scope", "@/new.png"}),
                    "is the same file as --scope"},
        RefusedCase{"ScopeIsThePlugin", render("@/out.wav", {"--scope", "@/copy.png"}), "is the same file as PLUGIN"},
        RefusedCase{"ScopeNotPng", render("@/out.wav", {"--scope", "@/scope.jpg"}), "must end in .png"},
        RefusedCase{"ScreenshotIsThePlugin", {"editor", "@/copy.so", "--screenshot", "@/copy.so"}, "must end in .png"},
        RefusedCase{"ScreenshotIsThePluginByLink",
                    {"editor", "@/copy.so", "--screenshot", "@/copy.png"},
                    "is the same file as PLUGIN"}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

class VsthostOutputKinds : public ::testing::Test {
protected:
    void SetUp() override { writeAudio(dir.file("in.wav"), testSignal(1000)); }

    RunResult renderTo(const std::string& out, std::vector<std::string> options = {}) {
        std::vector<std::string> args{"render", testpaths::kFakeGainPlugin, dir.file("in.wav"), out};
        args.insert(args.end(), options.begin(), options.end());
        return runVsthost(args);
    }

    // A device node made here, so no system device is ever at stake.
    bool makeDevice(const std::string& name, unsigned minor) {
        return mknod(dir.file(name).c_str(), S_IFCHR | 0666, makedev(1, minor)) == 0;
    }

    testsupport::TempDir dir;
};

TEST_F(VsthostOutputKinds, ADeviceIsWrittenToNotReplaced) {
    if (!makeDevice("null.wav", 3)) {
        GTEST_SKIP() << "making a device node needs root";
    }
    const RunResult result = renderTo(dir.file("null.wav"));
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(fs::is_character_file(dir.file("null.wav")));
    EXPECT_EQ(dir.entries(), (std::set<std::string>{"in.wav", "null.wav"}));
}

TEST_F(VsthostOutputKinds, AFullDeviceIsAFailure) {
    if (!makeDevice("full.wav", 7)) {
        GTEST_SKIP() << "making a device node needs root";
    }
    const RunResult result = renderTo(dir.file("full.wav"));
    EXPECT_TRUE(failedWith(result, 1, "cannot write " + dir.file("full.wav") + ": the disk is full"));
    EXPECT_TRUE(fs::is_character_file(dir.file("full.wav")));
}

TEST_F(VsthostOutputKinds, AFifoGetsTheSoundStreamed) {
    ASSERT_EQ(mkfifo(dir.file("out.au").c_str(), 0644), 0);
    // Open before the run, so the run's open finds a reader; the sound fits in
    // the pipe's buffer, so it is read after the run.
    const int reader = open(dir.file("out.au").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const RunResult result = renderTo(dir.file("out.au"));
    std::string received;
    char buffer[4096];
    for (ssize_t got; (got = read(reader, buffer, sizeof buffer)) > 0;) {
        received.append(buffer, static_cast<std::size_t>(got));
    }
    close(reader);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(fs::is_fifo(dir.file("out.au")));
    std::ofstream(dir.file("received.au"), std::ios::binary) << received;
    EXPECT_EQ(readAudio(dir.file("received.au")).frames(), 1000);
}

TEST_F(VsthostOutputKinds, AFifoRefusesAFormatThatCannotStream) {
    ASSERT_EQ(mkfifo(dir.file("out.wav").c_str(), 0644), 0);
    EXPECT_TRUE(failedWith(renderTo(dir.file("out.wav")), 2, "cannot be streamed"));
}

TEST_F(VsthostOutputKinds, ASymlinkKeepsPointingAtTheNewSound) {
    std::ofstream(dir.file("target.wav")) << "old";
    fs::create_symlink("target.wav", dir.file("out.wav"));
    fs::create_symlink("missing.wav", dir.file("dangling.wav"));
    ASSERT_EQ(renderTo(dir.file("out.wav")).exitCode, 0);
    ASSERT_EQ(renderTo(dir.file("dangling.wav")).exitCode, 0);
    EXPECT_TRUE(fs::is_symlink(dir.file("out.wav")));
    EXPECT_TRUE(fs::is_symlink(dir.file("dangling.wav")));
    EXPECT_EQ(readAudio(dir.file("target.wav")).frames(), 1000);
    EXPECT_EQ(readAudio(dir.file("missing.wav")).frames(), 1000);
}

TEST_F(VsthostOutputKinds, AHardLinkStaysOneFile) {
    std::ofstream(dir.file("out.wav")) << "old";
    fs::create_hard_link(dir.file("out.wav"), dir.file("other.wav"));
    ASSERT_EQ(renderTo(dir.file("out.wav")).exitCode, 0);
    EXPECT_TRUE(fs::equivalent(dir.file("out.wav"), dir.file("other.wav")));
    EXPECT_EQ(readAudio(dir.file("other.wav")).frames(), 1000);
    EXPECT_EQ(dir.entries(), (std::set<std::string>{"in.wav", "out.wav", "other.wav"}));
}

TEST_F(VsthostOutputKinds, AnExistingFileKeepsItsMode) {
    std::ofstream(dir.file("out.wav")) << "old";
    fs::permissions(dir.file("out.wav"), fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_EQ(renderTo(dir.file("out.wav")).exitCode, 0);
    EXPECT_EQ(fs::status(dir.file("out.wav")).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

// The temporary is made 0600: any other mode must come from the file it replaces.
TEST_F(VsthostOutputKinds, AnExistingFileKeepsAModeOtherThanTheTemporarys) {
    for (const fs::perms mode : {fs::perms(0640), fs::perms(0755), fs::perms(0604)}) {
        std::ofstream(dir.file("out.wav")) << "old";
        fs::permissions(dir.file("out.wav"), mode);
        ASSERT_EQ(renderTo(dir.file("out.wav")).exitCode, 0);
        EXPECT_EQ(fs::status(dir.file("out.wav")).permissions(), mode) << std::oct << static_cast<int>(mode);
    }
}

TEST_F(VsthostOutputKinds, ANewFileGetsTheModeTheUmaskLeaves) {
    const struct {
        const char* umask;
        fs::perms mode;
    } cases[] = {{"027", fs::perms(0640)}, {"002", fs::perms(0664)}, {"022", fs::perms(0644)}};
    for (const auto& c : cases) {
        fs::remove(dir.file("new.wav"));
        const RunResult result =
            runShell(std::string("umask ") + c.umask + "; \"$VSTHOST\" render " + testpaths::kFakeGainPlugin + " '" +
                     dir.file("in.wav") + "' '" + dir.file("new.wav") + "'");
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(fs::status(dir.file("new.wav")).permissions(), c.mode) << "umask " << c.umask;
    }
}

// Every name of the file sees the render and nothing of what was longer before.
TEST_F(VsthostOutputKinds, AHardLinkLongerThanTheRenderKeepsNoTail) {
    ASSERT_EQ(renderTo(dir.file("fresh.wav")).exitCode, 0);
    const std::string rendered = testsupport::readFile(dir.file("fresh.wav"));
    testsupport::writeFile(dir.file("out.wav"), std::string(rendered.size() * 3, 'x'));
    fs::create_hard_link(dir.file("out.wav"), dir.file("other.wav"));
    ASSERT_EQ(renderTo(dir.file("out.wav")).exitCode, 0);
    EXPECT_TRUE(testsupport::readFile(dir.file("other.wav")) == rendered);
    EXPECT_EQ(fs::file_size(dir.file("other.wav")), rendered.size());
}

// NAME_MAX is 255: the temporary's name must not grow from OUT's.
TEST_F(VsthostOutputKinds, ANameOf255BytesIsWritten) {
    const std::string name = std::string(251, 'n') + ".wav";
    ASSERT_EQ(name.size(), 255u);
    ASSERT_EQ(renderTo(dir.file(name)).exitCode, 0);
    EXPECT_EQ(readAudio(dir.file(name)).frames(), 1000);
    // Again over the file now there, and through a link of that length.
    fs::create_symlink(name, dir.file(std::string(251, 'l') + ".wav"));
    const RunResult again = renderTo(dir.file(std::string(251, 'l') + ".wav"));
    EXPECT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(readAudio(dir.file(name)).frames(), 1000);
    EXPECT_EQ(dir.entries(), (std::set<std::string>{"in.wav", name, std::string(251, 'l') + ".wav"}));
}

struct PipeCase {
    const char* name;
    const char* script;  // for bash: @RUN is the render without OUT, @RECEIVED where the pipe's bytes go
};

// Quoted for the shell, whatever it holds.
std::string quoted(const std::string& text) {
    std::string result = "'";
    for (const char c : text) {
        result += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return result + "'";
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

class VsthostPipeByName : public ::testing::TestWithParam<PipeCase> {};

// The sound must arrive whole, with the --set line kept out of it (on
// stderr when the pipe is standard output).
TEST_P(VsthostPipeByName, GetsTheSoundStreamed) {
    testsupport::TempDir dir;
    writeAudio(dir.file("in.wav"), testSignal(3000));
    const std::string run = "\"$VSTHOST\" render " + quoted(testpaths::kFakeGainPlugin) + " " +
                            quoted(dir.file("in.wav")) + " --set Gain=0.5";
    const std::string script =
        replaced(replaced(GetParam().script, "@RUN", run), "@RECEIVED", quoted(dir.file("received.au")));
    const RunResult result = runShell("exec bash -c " + quoted(script));
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(hasLine(result.out + result.err, "set 0 (Gain) = 0.5 -> display \"1.000\" x"));
    EXPECT_EQ(readAudio(dir.file("received.au")).samples, testSignal(3000).samples);
    EXPECT_EQ(dir.entries(), (std::set<std::string>{"in.wav", "received.au"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, VsthostPipeByName,
                         ::testing::Values(PipeCase{"DevStdout", "@RUN /dev/stdout | cat > @RECEIVED"},
                                           PipeCase{"DevFd1", "@RUN /dev/fd/1 | cat > @RECEIVED"},
                                           PipeCase{"ProcessSubstitution", "@RUN >(cat > @RECEIVED); wait $!"}),
                         [](const ::testing::TestParamInfo<PipeCase>& info) { return std::string(info.param.name); });

// A socket cannot be opened by its /dev/fd name: the descriptor is used.
TEST(VsthostPipeByName, ASocketAsStandardOutput) {
    testsupport::TempDir dir;
    writeAudio(dir.file("in.wav"), testSignal(3000));
    const std::string reader =
        "import socket, subprocess, sys\n"
        "ours, theirs = socket.socketpair()\n"
        "run = subprocess.Popen(sys.argv[2:], stdout=theirs)\n"
        "theirs.close()\n"
        "received = b''\n"
        "while chunk := ours.recv(65536): received += chunk\n"
        "open(sys.argv[1], 'wb').write(received)\n"
        "sys.exit(run.wait())\n";
    const RunResult result =
        runShell("python3 -c " + quoted(reader) + " " + quoted(dir.file("received.au")) + " \"$VSTHOST\" render " +
                 quoted(testpaths::kFakeGainPlugin) + " " + quoted(dir.file("in.wav")) + " /dev/stdout");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(readAudio(dir.file("received.au")).samples, testSignal(3000).samples);
}

TEST(VsthostPipeByNameRefused, AFormatThatCannotStream) {
    testsupport::TempDir dir;
    writeAudio(dir.file("in.wav"), testSignal(300));
    const RunResult result = runShell(
        "exec bash -c " + quoted("set -o pipefail; \"$VSTHOST\" render " + quoted(testpaths::kFakeGainPlugin) + " " +
                                 quoted(dir.file("in.wav")) + " /dev/stdout --format wav | cat > /dev/null"));
    EXPECT_TRUE(failedWith(result, 2, "/dev/stdout: a .wav file cannot be streamed"));
}

TEST_F(VsthostOutputKinds, AFileSizeLimitIsReportedAndLeavesNothing) {
    RunOptions options;
    options.fileSizeLimit = 4000;
    const RunResult result =
        runVsthost({"render", testpaths::kFakeGainPlugin, dir.file("in.wav"), dir.file("out.wav")}, options);
    EXPECT_TRUE(failedWith(result, 1, "cannot write " + dir.file("out.wav")));
    EXPECT_EQ(dir.entries(), (std::set<std::string>{"in.wav"}));
}

// The input is a FIFO whose header promises more than is ever sent, so the
// run waits on it with its temporary made, until the signal comes.
class VsthostInterrupted : public ::testing::TestWithParam<int> {};

TEST_P(VsthostInterrupted, LeavesNoTemporary) {
    testsupport::TempDir dir;
    writeAudio(dir.file("whole.wav"), testSignal(1000));
    std::string bytes = testsupport::readFile(dir.file("whole.wav"));
    const auto data = bytes.find("data");
    ASSERT_NE(data, std::string::npos);
    bytes.replace(data + 4, 4, "\x00\xf0\xff\x7f", 4);
    fs::remove(dir.file("whole.wav"));
    ASSERT_EQ(mkfifo(dir.file("in.wav").c_str(), 0644), 0);
    const int writer = open(dir.file("in.wav").c_str(), O_RDWR);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(write(writer, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));

    RunningVsthost run({"render", testpaths::kFakeGainPlugin, dir.file("in.wav"), dir.file("out.wav")});
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (dir.entries().size() < 2 && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(dir.entries().size(), 2u) << "no temporary appeared";
    kill(run.pid(), GetParam());
    const RunResult result = run.finish();
    close(writer);
    EXPECT_EQ(result.signal, GetParam()) << result.err;
    EXPECT_EQ(dir.entries(), (std::set<std::string>{"in.wav"}));
}

INSTANTIATE_TEST_SUITE_P(Signals, VsthostInterrupted, ::testing::Values(SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(sigabbrev_np(info.param));
                         });

struct TwoSignals {
    const char* name;
    bool secondToTheGroup;  // as timeout(1) sends it: the process, then its group
};

class VsthostSignalledTwice : public ::testing::TestWithParam<TwoSignals> {};

// A render kept busy (one frame a block) by a long tail, so the second signal
// comes while the first one's handler runs; it must not end the run before the
// temporary goes. Several rounds, as it is a matter of when it lands. The
// tail keeps it running for seconds whatever the machine's load (the input
// alone lasts milliseconds), and is cut off by the signals long before it
// fills much of a disk.
TEST_P(VsthostSignalledTwice, LeavesNoTemporary) {
    testsupport::TempDir dir;
    writeAudio(dir.file("in.wav"), testSignal(44100));
    for (int round = 0; round < 4; ++round) {
        RunningVsthost run({"render", testpaths::kFakeGainPlugin, dir.file("in.wav"), dir.file("out.wav"), "--block",
                            "1", "--tail", "600"});
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (dir.entries().size() < 2 && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(dir.entries().size(), 2u) << "no temporary appeared";
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // The first signal, then a burst of others: signals of one kind sent
        // while none is delivered yet merge into one, so a single second one
        // may never meet the handler running.
        kill(run.pid(), SIGTERM);
        for (int more = 0; more < 200; ++more) kill(GetParam().secondToTheGroup ? -run.pid() : run.pid(), SIGTERM);
        const RunResult result = run.finish();
        EXPECT_EQ(result.signal, SIGTERM) << result.err;
        ASSERT_EQ(dir.entries(), (std::set<std::string>{"in.wav"})) << "round " << round;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, VsthostSignalledTwice,
                         ::testing::Values(TwoSignals{"TwoInARow", false}, TwoSignals{"ThenTheGroup", true}),
                         [](const ::testing::TestParamInfo<TwoSignals>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hosttest
