/*
 * Runs vsthost's check command as a child process and turns its printed report into lines that
 * tests can search. runCheck() sends the child's output and errors to two temporary files, waits
 * for it to end, then copies both into a CheckRun before the files are deleted. The CheckRun
 * methods split the captured output afresh on each call and pick lines by prefix, name or
 * position; they don't look at the error text.
 */
#include "run_check.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace checktest {
namespace {

// A file rather than a pipe: nothing to deadlock on whatever vsthost prints.
class CaptureFile {
public:
    CaptureFile() {
        // mkstemp writes the unique name over the X's, so this must be a writable array. The
        // descriptor is closed because the child opens the file by its path.
        char name[] = "/tmp/check_tests_XXXXXX";
        const int fd = mkstemp(name);
        if (fd < 0) throw std::runtime_error("cannot create a capture file");
        close(fd);
        path_ = name;
    }
    ~CaptureFile() { std::remove(path_.c_str()); }
    CaptureFile(const CaptureFile&) = delete;
    CaptureFile& operator=(const CaptureFile&) = delete;

    const std::string& path() const { return path_; }
    std::string contents() const {
        std::ifstream in(path_, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    std::string path_;
};

// After the five-character "ok   ", "FAIL " or "skip ": the name, then the
// end, a remark in parentheses or ": " and the detail.
bool reports(const std::string& line, const std::string& name) {
    // The size test comes first because compare() throws when its start lies past the line's end.
    // In "ok   editor (20 cycles)", "editor" leaves " (20 cycles)" and matches; "edit" leaves "or
    // (20 cycles)" and doesn't.
    if (line.size() < 5 || line.compare(5, name.size(), name) != 0) return false;
    const std::string rest = line.substr(5 + name.size());
    return rest.empty() || rest.rfind(" (", 0) == 0 || rest.rfind(": ", 0) == 0;
}

}  // namespace

std::vector<std::string> CheckRun::lines() const {
    std::vector<std::string> result;
    std::istringstream in(out);
    // Blank lines in the middle are kept, but a final newline adds no empty entry, so summary()
    // gets the last printed line.
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
}

std::vector<std::string> CheckRun::resultLines() const {
    std::vector<std::string> results;
    for (const std::string& line : lines()) {
        if (line.rfind("ok   ", 0) == 0 || line.rfind("FAIL ", 0) == 0 || line.rfind("skip ", 0) == 0) {
            results.push_back(line);
        }
    }
    return results;
}

std::vector<std::string> CheckRun::defectLines() const {
    std::vector<std::string> defects;
    for (const std::string& line : lines()) {
        if (line.rfind("defect: ", 0) == 0) defects.push_back(line);
    }
    return defects;
}

std::vector<std::string> CheckRun::failLines() const {
    std::vector<std::string> failures;
    for (const std::string& line : lines()) {
        if (line.rfind("FAIL ", 0) == 0) failures.push_back(line);
    }
    return failures;
}

std::string CheckRun::lineFor(const std::string& name) const {
    for (const std::string& line : lines()) {
        if (reports(line, name)) return line;
    }
    return {};
}

std::string CheckRun::summary() const {
    const std::vector<std::string> all = lines();
    return all.empty() ? std::string() : all.back();
}

CheckRun runCheck(const std::vector<std::string>& args) {
    CaptureFile outFile;
    CaptureFile errFile;
    std::vector<std::string> command{VSTHOST_PATH, "check"};
    command.insert(command.end(), args.begin(), args.end());
    // These pointers reach into command's strings, so command must stay unchanged until the child
    // is spawned.
    std::vector<char*> argv;
    for (std::string& arg : command) argv.push_back(arg.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outFile.path().c_str(), O_WRONLY | O_TRUNC, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.path().c_str(), O_WRONLY | O_TRUNC, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) throw std::runtime_error("cannot start " + command.front());
    int status = 0;
    waitpid(pid, &status, 0);

    CheckRun run;
    // A normal exit gives 0 to 255, so -1 marks a child ended by a signal.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = outFile.contents();
    run.err = errFile.contents();
    return run;
}

}  // namespace checktest
