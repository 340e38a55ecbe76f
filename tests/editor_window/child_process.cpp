/*
 * Starts a program with its standard output on a pipe and its standard error in a file, then hands
 * the output over line by line. The constructor spawns the child, readLine() drains the pipe
 * through a buffer, and wait() collects the exit status once. runVsthost() puts these together for
 * runs that end by themselves: it reads everything first, then waits, then loads the error file.
 */
#include "child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "temp_dir.h"

extern char** environ;

namespace editortest {
namespace {

std::vector<std::string> environment(bool withDisplay) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        // The comparison includes the equals sign, so variables whose names merely begin with
        // DISPLAY are kept.
        if (!withDisplay && std::strncmp(*entry, "DISPLAY=", 8) == 0) continue;
        entries.emplace_back(*entry);
    }
    return entries;
}

// The result points into the given strings, which must stay alive and unchanged while it is used.
// The closing null is how the spawned program finds the end of the list.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> result;
    for (std::string& s : strings) result.push_back(s.data());
    result.push_back(nullptr);
    return result;
}

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args,
                           const std::string& errorPath, bool withDisplay) {
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("cannot make a pipe");
    std::vector<std::string> command{program};
    command.insert(command.end(), args.begin(), args.end());
    std::vector<std::string> env = environment(withDisplay);
    std::vector<char*> argv = pointers(command);
    std::vector<char*> envp = pointers(env);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The duplicate must be made before the original write end is closed.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // posix_spawn does no PATH search and returns an error number instead of setting errno.
    const int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // While the parent holds a write end, read() would never report the end of the child's output.
    close(out[1]);
    if (spawned != 0) {
        // The destructor does not run when a constructor throws, so the pipe is closed here.
        close(out[0]);
        throw std::runtime_error("cannot start " + program);
    }
    out_ = out[0];
}

ChildProcess::~ChildProcess() {
    // After wait() the process id may belong to another process, so it must not be signalled.
    if (!waited_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    close(out_);
}

std::optional<std::string> ChildProcess::readLine() {
    for (;;) {
        const auto newline = buffered_.find('\n');
        if (newline != std::string::npos) {
            std::string line = buffered_.substr(0, newline);
            buffered_.erase(0, newline + 1);
            return line;
        }
        char chunk[256];
        const ssize_t got = read(out_, chunk, sizeof chunk);
        // End of output and read errors are treated alike. A last line without a newline is still
        // delivered, and the emptied buffer makes the next call return none.
        if (got <= 0) {
            if (buffered_.empty()) return std::nullopt;
            return std::exchange(buffered_, {});
        }
        buffered_.append(chunk, static_cast<std::size_t>(got));
    }
}

int ChildProcess::wait() {
    if (!waited_) {
        int status = 0;
        waitpid(pid_, &status, 0);
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        waited_ = true;
    }
    return status_;
}

Finished runVsthost(const std::vector<std::string>& args, bool withDisplay) {
    hosttest::TempDir captures;
    const std::string errPath = captures.file("stderr");
    Finished result;
    {
        // Output is drained before waiting, because a child blocked on a full pipe would never
        // exit.
        ChildProcess child(VSTHOST_PATH, args, errPath, withDisplay);
        while (auto line = child.readLine()) result.out.push_back(*line);
        result.exitCode = child.wait();
    }
    result.err = slurp(errPath);
    return result;
}

}  // namespace editortest
