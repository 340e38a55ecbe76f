/*
 * Ties an Xvfb child process to the lifetime of one object. The constructor spawns the binary
 * found on PATH and blocks on a pipe until the display number arrives, then may point DISPLAY at
 * it. The destructor stops the child and restores DISPLAY. That variable is process-wide, so
 * nested objects that change it must go in reverse order.
 */
#include "tests/support/xvfb_server.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <vector>

extern char** environ;

namespace editortest {
namespace {

std::string findOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path != nullptr ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        // An empty PATH entry means the current directory: "/usr/bin::/bin" also tries "./Xvfb".
        const std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

}  // namespace

bool XvfbServer::installed() { return !findOnPath("Xvfb").empty(); }

XvfbServer::XvfbServer(const std::string& screen, bool becomeDisplay) {
    const std::string binary = findOnPath("Xvfb");
    if (binary.empty()) throw std::runtime_error("Xvfb is not installed");
    // -displayfd makes the server pick a free display itself and write its
    // number once it accepts connections: no guessing, no waiting loop.
    int ready[2];
    if (pipe(ready) != 0) throw std::runtime_error("cannot make a pipe for Xvfb");
    std::vector<std::string> args{binary, "-displayfd", std::to_string(ready[1]), "-screen", "0", screen, "-nolisten",
                                  "tcp",  "-noreset"};
    std::vector<char*> argv;
    // These pointers reach into args, which must stay unchanged until the spawn.
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, ready[0]);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const int spawned = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's write end closed, a child that dies early ends the read loop instead of
    // blocking it.
    close(ready[1]);
    if (spawned != 0) {
        close(ready[0]);
        throw std::runtime_error("cannot start Xvfb");
    }
    std::string number;
    char c = 0;
    while (read(ready[0], &c, 1) == 1 && c != '\n') number += c;
    close(ready[0]);
    // End of file came before any digit. The child is reaped here because a throwing constructor
    // never reaches the destructor.
    if (number.empty()) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        throw std::runtime_error("Xvfb did not start");
    }
    // "7\n" on the pipe becomes ":7".
    displayName = ":" + number;
    if (!becomeDisplay) return;
    becameDisplay = true;
    // Copied before setenv replaces it; hadDisplay tells an unset variable from an empty one.
    if (const char* old = std::getenv("DISPLAY")) {
        hadDisplay = true;
        oldDisplay = old;
    }
    setenv("DISPLAY", displayName.c_str(), 1);
}

XvfbServer::~XvfbServer() {
    kill(pid, SIGTERM);
    // Reaps the child, so no zombie remains and the server has exited on return.
    waitpid(pid, nullptr, 0);
    if (!becameDisplay) return;
    if (hadDisplay)
        setenv("DISPLAY", oldDisplay.c_str(), 1);
    else
        unsetenv("DISPLAY");
}

}  // namespace editortest
