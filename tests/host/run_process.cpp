#include "run_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace hosttest {
namespace {

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Files rather than pipes: nothing to deadlock on, whatever the size.
std::string makeCaptures() {
    const std::string pattern = (std::filesystem::temp_directory_path() / "vsthost-run-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary directory");
    }
    return name.data();
}

void redirect(int fd, const std::string& path, int flags) {
    const int opened = open(path.c_str(), flags, 0644);
    if (opened < 0 || dup2(opened, fd) < 0) {
        _exit(127);
    }
    close(opened);
}

pid_t start(std::vector<std::string> command, const RunOptions& options, const std::string& captures) {
    std::vector<char*> argv;
    for (std::string& arg : command) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    const std::string outPath = captures + "/stdout";
    const std::string errPath = captures + "/stderr";
    const pid_t pid = fork();
    if (pid < 0) {
        throw std::runtime_error("cannot start " + command.front());
    }
    if (pid == 0) {
        redirect(STDIN_FILENO, options.stdinPath, O_RDONLY);
        redirect(STDOUT_FILENO, outPath, O_WRONLY | O_CREAT | O_TRUNC);
        redirect(STDERR_FILENO, errPath, O_WRONLY | O_CREAT | O_TRUNC);
        if (options.fileSizeLimit) {
            const rlimit limit{static_cast<rlim_t>(*options.fileSizeLimit),
                               static_cast<rlim_t>(*options.fileSizeLimit)};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        setenv("VSTHOST", VSTHOST_PATH, 1);
        execve(argv[0], argv.data(), environ);
        _exit(127);
    }
    return pid;
}

RunResult collect(pid_t pid, const std::string& captures) {
    int status = 0;
    waitpid(pid, &status, 0);
    RunResult result;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    result.out = slurp(captures + "/stdout");
    result.err = slurp(captures + "/stderr");
    std::filesystem::remove_all(captures);
    return result;
}

std::vector<std::string> vsthostCommand(const std::vector<std::string>& args) {
    std::vector<std::string> command{VSTHOST_PATH};
    command.insert(command.end(), args.begin(), args.end());
    return command;
}

}  // namespace

RunResult runVsthost(const std::vector<std::string>& args, const RunOptions& options) {
    RunningVsthost run(args, options);
    return run.finish();
}

RunResult runShell(const std::string& command) {
    const std::string captures = makeCaptures();
    return collect(start({"/bin/sh", "-c", command}, {}, captures), captures);
}

RunningVsthost::RunningVsthost(const std::vector<std::string>& args, const RunOptions& options)
    : captures(makeCaptures()) {
    child = start(vsthostCommand(args), options, captures);
}

RunningVsthost::~RunningVsthost() {
    if (child > 0) {
        kill(child, SIGKILL);
        collect(child, captures);
    }
}

RunResult RunningVsthost::finish() {
    const RunResult result = collect(child, captures);
    child = -1;
    return result;
}

}  // namespace hosttest
