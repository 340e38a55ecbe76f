/*
 * runScanner starts a program with its standard streams tied to files in a temporary directory,
 * polls until it ends or the limit passes, and returns its status and output. The helpers above it
 * build the child's environment and the pointer arrays that posix_spawn takes. A failed start
 * throws, while a timeout or a bad exit is reported in the ScanRun, which describe turns into
 * text.
 */
#include "scanner_run.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace realhosts {
namespace {

// Headless and isolated: no display to open windows on, a private HOME, and
// Qt told to need no platform in case a scanner asks for one.
std::vector<std::string> scannerEnvironment(const std::string& home) {
    static const char* const kReplaced[] = {"DISPLAY", "WAYLAND_DISPLAY", "HOME", "QT_QPA_PLATFORM"};
    std::vector<std::string> env;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        bool replaced = false;
        for (const char* name : kReplaced) {
            // The equals sign makes the match cover the whole name: HOME= drops HOME but keeps a
            // variable such as HOMEPAGE.
            const std::string prefix = std::string(name) + "=";
            replaced = replaced || text.compare(0, prefix.size(), prefix) == 0;
        }
        if (!replaced) {
            env.push_back(text);
        }
    }
    env.push_back("HOME=" + home);
    env.push_back("QT_QPA_PLATFORM=offscreen");
    return env;
}

// The pointers borrow from texts, which must outlive them and stay unchanged. The closing null
// marks the end of the array for posix_spawn.
std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> result;
    for (std::string& text : texts) {
        result.push_back(text.data());
    }
    result.push_back(nullptr);
    return result;
}

}  // namespace

// The execute bit alone is not enough, as a directory that may be searched has it too.
bool isExecutable(const std::string& path) { return access(path.c_str(), X_OK) == 0 && isFile(path); }

bool isFile(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// A file that cannot be opened gives an empty string, not an error.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

ScanRun runScanner(const std::string& program, const std::vector<std::string>& args, const std::string& input,
                   const std::string& home, int limitSeconds) {
    // Files rather than pipes: nothing to deadlock on, whatever the sizes.
    TempDir captures;
    const std::string inPath = captures.file("stdin");
    const std::string outPath = captures.file("stdout");
    const std::string errPath = captures.file("stderr");
    writeFile(inPath, input);

    std::vector<std::string> argvTexts{program};
    argvTexts.insert(argvTexts.end(), args.begin(), args.end());
    std::vector<std::string> envTexts = scannerEnvironment(home);
    std::vector<char*> argv = pointers(argvTexts);
    std::vector<char*> envp = pointers(envTexts);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, inPath.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // A group of its own, so a kill also reaches anything it started.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    // Zero makes the child's own pid its group id, which is what lets the timeout below address
    // the group as -pid.
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself, so the message is built from that and not from
    // errno.
    if (spawned != 0) {
        throw std::runtime_error("cannot start " + program + ": " + std::strerror(spawned));
    }

    ScanRun run;
    int status = 0;
    // The steady clock keeps the limit right even if the system time is changed meanwhile.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limitSeconds);
    // With WNOHANG, zero means still running; once the child has ended, the call reaps it and
    // fills status.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(-pid, SIGKILL);
            // This wait blocks until the killed child is reaped, so no zombie stays behind and
            // status is set for the decoding below.
            waitpid(pid, &status, 0);
            run.killed = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Only one of the two carries a result: an exit with 3 gives exitCode 3 and signal 0, a
    // SIGKILL gives -1 and 9.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    // Read after the wait, when the scanner itself can write no more.
    run.out = readFile(outPath);
    run.err = readFile(errPath);
    return run;
}

std::string describe(const ScanRun& run) {
    std::ostringstream text;
    text << "exit code " << run.exitCode;
    if (run.signal != 0) {
        text << ", ended by signal " << run.signal << " (" << strsignal(run.signal) << ")";
    }
    if (run.killed) {
        text << ", killed at the time limit";
    }
    text << "\n--- stdout ---\n" << run.out << "\n--- stderr ---\n" << run.err << "\n---";
    return text.str();
}

}  // namespace realhosts
