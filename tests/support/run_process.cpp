/*
 * Starts a child with fork and exec, its standard streams tied to files in a private temporary
 * folder, or its stdout to a pipe when lines are wanted live. The constructor prepares all strings
 * and files, forks and returns at once. readLine takes output from the pipe, while finish drains
 * what is left, waits, and reads the capture files into a result. The destructor kills and reaps a
 * child not yet finished, then removes the folder, so results are copied out before that.
 */
#include "tests/support/run_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <utility>

#include "tests/support/temp_dir.h"

extern char** environ;

namespace testsupport {
namespace {

// The '=' after the name must match too, so "PATH" matches "PATH=/bin" but not "PATHS=/bin". The
// size test keeps the index in range.
bool named(const std::string& entry, const std::string& name) {
    return entry.size() > name.size() && entry.compare(0, name.size(), name) == 0 && entry[name.size()] == '=';
}

// Names in `set` are dropped from the inherited entries before the new ones are appended, so with
// "A=1" the child sees one A. A name in both lists ends up set.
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

// The result points into `texts`, which must outlive it and stay unchanged. The closing null is
// the end mark exec looks for.
std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> result;
    for (std::string& text : texts) {
        result.push_back(text.data());
    }
    result.push_back(nullptr);
    return result;
}

// Files rather than pipes: nothing to deadlock on, whatever the sizes.
std::string makeCaptures() {
    std::string pattern = (std::filesystem::temp_directory_path() / "wideon-run-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary directory");
    }
    return pattern;
}

// In the child, between fork and exec: only calls that are safe there.
void redirect(int fd, const char* path, int flags) {
    const int opened = open(path, flags, 0644);
    if (opened < 0 || dup2(opened, fd) < 0) {
        _exit(127);
    }
    close(opened);
}

}  // namespace

Process::Process(const std::vector<std::string>& command, const ProcessOptions& options)
    : captures(makeCaptures()), limitSeconds(options.limitSeconds) {
    // Input given as bytes is written to a file before the fork, so the parent never has to feed
    // the child while it runs.
    const std::string inPath = options.inputPath.empty() ? captures + "/stdin" : options.inputPath;
    if (options.inputPath.empty()) {
        writeFile(inPath, options.input);
    }
    const std::string outPath = captures + "/stdout";
    const std::string errPath = captures + "/stderr";
    // Built before the fork, since allocating memory in the child could hang if another thread
    // held the allocator's lock.
    std::vector<std::string> argvTexts = command;
    std::vector<std::string> envTexts = environment(options);
    std::vector<char*> argv = pointers(argvTexts);
    std::vector<char*> envp = pointers(envTexts);
    int pipeEnds[2] = {-1, -1};
    // Close-on-exec drops the child's two original pipe ends at exec. The copy dup2 puts on stdout
    // does not inherit the flag and stays open.
    if (options.readLines && pipe2(pipeEnds, O_CLOEXEC) != 0) {
        throw std::runtime_error("cannot make a pipe");
    }
    child = fork();
    if (child < 0) {
        throw std::runtime_error("cannot start " + command.front());
    }
    if (child == 0) {
        // A group of its own, so a kill at the limit also reaches what it started.
        setpgid(0, 0);
        redirect(STDIN_FILENO, inPath.c_str(), O_RDONLY);
        if (options.readLines) {
            dup2(pipeEnds[1], STDOUT_FILENO);
        } else {
            redirect(STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC);
        }
        redirect(STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC);
        // Set in the child alone, so the parent keeps its own limit. It survives the exec, and
        // with the hard limit equal to the soft one an unprivileged program cannot raise it.
        if (options.fileSizeLimit) {
            const rlimit limit{static_cast<rlim_t>(*options.fileSizeLimit),
                               static_cast<rlim_t>(*options.fileSizeLimit)};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        execvpe(argv[0], argv.data(), envp.data());
        // Reached only when exec fails, so a program that is not found shows up as exit code 127.
        // _exit skips the parent's exit handlers and buffered output copied by fork.
        _exit(127);
    }
    if (options.readLines) {
        // While the parent held this write end open, reading would never reach the end of the
        // output.
        close(pipeEnds[1]);
        outPipe = pipeEnds[0];
    }
}

Process::~Process() {
    if (child > 0) {
        kill(child, SIGKILL);
        // Reaps the killed child, so no zombie is left behind.
        finish();
    }
    if (outPipe >= 0) {
        close(outPipe);
    }
    std::error_code ignored;
    std::filesystem::remove_all(captures, ignored);
}

// Reads chunks until `buffered` holds a newline, and keeps the rest for the next call. Output
// "a\nb" gives "a", then "b" once the pipe ends, then none. Without a pipe it returns none at
// once.
std::optional<std::string> Process::readLine() {
    for (;;) {
        const auto newline = buffered.find('\n');
        if (newline != std::string::npos) {
            std::string line = buffered.substr(0, newline);
            buffered.erase(0, newline + 1);
            return line;
        }
        char chunk[256];
        const ssize_t got = outPipe < 0 ? 0 : read(outPipe, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            if (buffered.empty()) {
                return std::nullopt;
            }
            return std::exchange(buffered, {});
        }
        buffered.append(chunk, static_cast<std::size_t>(got));
    }
}

ProcessResult Process::finish() {
    ProcessResult run;
    // A pipe nobody reads would stop it once full.
    if (outPipe >= 0) {
        // Each line gets its newline back, so a last line that lacked one gains it in `out`.
        while (const auto line = readLine()) {
            run.out += *line + "\n";
        }
    }
    int status = 0;
    if (limitSeconds <= 0) {
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    } else {
        // The limit counts from this point, not from the start of the process. The loop polls
        // every 10 ms because waitpid has no timeout of its own.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limitSeconds);
        while (waitpid(child, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() >= deadline) {
                // The negative number addresses the whole process group that the child made for
                // itself with setpgid.
                kill(-child, SIGKILL);
                waitpid(child, &status, 0);
                run.killed = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    // Marks the child as reaped: its pid may be reused, and the destructor must not kill a
    // stranger.
    child = -1;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    if (outPipe < 0) {
        run.out = readFile(captures + "/stdout");
    }
    run.err = readFile(captures + "/stderr");
    return run;
}

ProcessResult runProcess(const std::vector<std::string>& command, const ProcessOptions& options) {
    Process process(command, options);
    return process.finish();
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
