#include "tests/support/run_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "tests/support/temp_dir.h"

extern char** environ;

namespace testsupport {
namespace {

bool named(const std::string& entry, const std::string& name) {
    return entry.size() > name.size() && entry.compare(0, name.size(), name) == 0 && entry[name.size()] == '=';
}

std::vector<std::string> environment(const ProcessOptions& options) {
    std::vector<std::string> names = options.unset;
    for (const std::string& entry : options.set) {
        names.push_back(entry.substr(0, entry.find('=')));
    }
    std::vector<std::string> env;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        bool dropped = false;
        for (const std::string& name : names) {
            dropped = dropped || named(*entry, name);
        }
        if (!dropped) {
            env.emplace_back(*entry);
        }
    }
    env.insert(env.end(), options.set.begin(), options.set.end());
    return env;
}

std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> result;
    for (std::string& text : texts) {
        result.push_back(text.data());
    }
    result.push_back(nullptr);
    return result;
}

int waitFor(pid_t pid, int limitSeconds, bool& killed) {
    int status = 0;
    if (limitSeconds <= 0) {
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        return status;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limitSeconds);
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(-pid, SIGKILL);
            waitpid(pid, &status, 0);
            killed = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return status;
}

}  // namespace

ProcessResult runProcess(const std::vector<std::string>& command, const ProcessOptions& options) {
    // Files rather than pipes: nothing to deadlock on, whatever the sizes.
    TempDir captures;
    const std::string inPath = captures.file("stdin");
    const std::string outPath = captures.file("stdout");
    const std::string errPath = captures.file("stderr");
    writeFile(inPath, options.input);

    std::vector<std::string> argvTexts = command;
    std::vector<std::string> envTexts = environment(options);
    std::vector<char*> argv = pointers(argvTexts);
    std::vector<char*> envp = pointers(envTexts);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, inPath.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // A group of its own, so a kill at the limit also reaches what it started.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = 0;
    // posix_spawnp: a bare name ("python3") is looked up in PATH.
    const int spawned = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        throw std::runtime_error("cannot start " + command.front() + ": " + std::strerror(spawned));
    }

    ProcessResult run;
    const int status = waitFor(pid, options.limitSeconds, run.killed);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    run.out = readFile(outPath);
    run.err = readFile(errPath);
    return run;
}

std::string describe(const ProcessResult& run) {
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

}  // namespace testsupport
