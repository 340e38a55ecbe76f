#include "host/check/supervisor.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "host/check/battery.h"
#include "host/check/child.h"
#include "host/check/protocol.h"
#include "host/check/report.h"
#include "host/host_error.h"

namespace vsthost {
namespace {

using Clock = std::chrono::steady_clock;

std::string secondsText(std::chrono::milliseconds duration) {
    char text[32];
    std::snprintf(text, sizeof text, "%g s", static_cast<double>(duration.count()) / 1000.0);
    return text;
}

std::string endText(int status) {
    if (WIFSIGNALED(status)) {
        const int signal = WTERMSIG(status);
        const char* abbreviation = sigabbrev_np(signal);
        const char* description = strsignal(signal);
        const std::string name =
            abbreviation != nullptr ? std::string("SIG") + abbreviation : "signal " + std::to_string(signal);
        return "killed by " + name + " (" + (description != nullptr ? description : "unknown signal") + ")";
    }
    return "the process exited with status " + std::to_string(WEXITSTATUS(status));
}

// One child's run through the battery, as the parent sees it.
class ChildWatch {
public:
    ChildWatch(const std::vector<CheckDef>& battery, std::size_t first, CheckReport& report)
        : battery_(battery), next_(first), report_(report) {}

    void handle(const CheckMessage& message) {
        switch (message.event) {
            case CheckEvent::Begin:
                running_ = next_;
                ++begun_;
                step_.clear();
                return;
            case CheckEvent::Step: step_ = message.text; return;
            case CheckEvent::Pass: finish(&CheckReport::passed, message.text); return;
            case CheckEvent::Fail: finish(&CheckReport::failed, message.text); return;
            case CheckEvent::Skip: finish(&CheckReport::skipped, message.text); return;
            case CheckEvent::Stop:
                report_.notRun(battery_.size() - next_, message.text);
                over_ = true;
                return;
            case CheckEvent::Done: over_ = true; return;
        }
    }

    // The child said it will send nothing more.
    bool over() const { return over_; }
    std::size_t next() const { return next_; }
    bool isRunning() const { return running_ != kNone; }
    std::size_t running() const { return running_; }
    // Changes whenever a check begins.
    std::size_t begun() const { return begun_; }
    // The running check, or "vsthost" between checks.
    std::string runningName() const { return isRunning() ? battery_[running_].name : "vsthost"; }
    std::string during() const { return step_.empty() ? "" : " during " + step_; }

private:
    void finish(void (CheckReport::*print)(const std::string&, const std::string&), const std::string& text) {
        if (!isRunning()) {
            return;
        }
        (report_.*print)(battery_[running_].name, text);
        next_ = running_ + 1;
        running_ = kNone;
    }

    const std::vector<CheckDef>& battery_;
    std::size_t next_;
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t running_ = kNone;
    std::size_t begun_ = 0;
    std::string step_;
    bool over_ = false;
    CheckReport& report_;
};

// Feeds every whole line read from fd to the watch until the pipe closes or
// the child says it is done; false if a check took longer than perCheck.
bool readReports(int fd, ChildWatch& watch, std::chrono::milliseconds perCheck) {
    std::string pending;
    std::size_t timed = watch.begun();
    Clock::time_point deadline = Clock::now() + perCheck;
    char buffer[4096];
    for (;;) {
        // Each check gets the whole allowance from its start.
        if (watch.begun() != timed) {
            timed = watch.begun();
            deadline = Clock::now() + perCheck;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            return false;
        }
        pollfd poller{fd, POLLIN, 0};
        const int ready = poll(&poller, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready == 0) {
            return false;
        }
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return true;
        }
        pending.append(buffer, static_cast<std::size_t>(n));
        std::size_t start = 0;
        for (std::size_t end; (end = pending.find('\n', start)) != std::string::npos; start = end + 1) {
            if (const auto message = decodeCheckMessage(std::string_view(pending).substr(start, end - start))) {
                watch.handle(*message);
            }
        }
        pending.erase(0, start);
        // Whatever else holds the pipe open (a process the plug-in started)
        // is no reason to wait.
        if (watch.over()) {
            return true;
        }
    }
}

pid_t startChild(const std::string& pluginPath, std::size_t first, int& readFd) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        throw HostError(std::string("cannot create a pipe: ") + std::strerror(errno));
    }
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) {
        const int error = errno;
        close(fds[0]);
        close(fds[1]);
        throw HostError(std::string("cannot start the checking process: ") + std::strerror(error));
    }
    if (pid == 0) {
        close(fds[0]);
        runCheckChild(pluginPath, first, fds[1]);
    }
    close(fds[1]);
    readFd = fds[0];
    return pid;
}

int reap(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

// Returns the first check still to run; the battery's size when the run is
// over.
std::size_t runChild(const std::string& pluginPath, std::size_t first, std::chrono::milliseconds perCheck,
                     CheckReport& report) {
    const std::vector<CheckDef>& battery = checkBattery();
    int fd = -1;
    const pid_t pid = startChild(pluginPath, first, fd);
    ChildWatch watch(battery, first, report);
    const bool answered = readReports(fd, watch, perCheck);
    if (!answered) {
        kill(pid, SIGKILL);
    }
    close(fd);
    const int status = reap(pid);
    if (watch.over()) {
        return battery.size();
    }
    if (!answered) {
        report.failed(watch.runningName(), "hung: no answer within " + secondsText(perCheck) + watch.during());
        const std::size_t after = watch.isRunning() ? watch.running() + 1 : watch.next();
        report.notRun(battery.size() - after, "the plug-in hung");
        return battery.size();
    }
    report.failed(watch.runningName(), endText(status) + watch.during());
    if (!watch.isRunning()) {
        // Died between checks: go on only if this child got anywhere.
        return watch.next() > first ? watch.next() : battery.size();
    }
    const std::size_t after = watch.running() + 1;
    if (battery[watch.running()].essential) {
        report.notRun(battery.size() - after, "\"" + battery[watch.running()].name + "\" failed");
        return battery.size();
    }
    return after;
}

}  // namespace

void superviseChecks(const std::string& pluginPath, std::chrono::milliseconds perCheck, CheckReport& report) {
    const std::size_t count = checkBattery().size();
    for (std::size_t next = 0; next < count;) {
        next = runChild(pluginPath, next, perCheck, report);
    }
}

}  // namespace vsthost
