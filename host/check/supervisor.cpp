#include "host/check/supervisor.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include "host/check/battery.h"
#include "host/check/child.h"
#include "host/check/protocol.h"
#include "host/check/report.h"
#include "host/common/host_error.h"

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

bool endedNormally(int status) { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }

// The same crash met in several checks is one defect: the request named
// first in the step, without the step's details ("processReplacing, 1 frame
// in place" and "processReplacing, 64 frames" alike).
std::string defectOf(const std::string& ending, const std::string& step) {
    const std::string request = step.substr(0, step.find_first_of(" ,("));
    return request.empty() ? ending : ending + " during " + request;
}

// One run of one check in its own child, as the parent saw it.
struct Run {
    std::optional<CheckResult> result;  // what the child said, if it got that far
    std::vector<std::string> defects;   // sent ahead of a failure
    std::string step;                   // the last step announced
    bool hung = false;
    int status = 0;
};

void handle(const CheckMessage& message, Run& run, const std::string& name) {
    switch (message.event) {
        case CheckEvent::Begin: return;
        case CheckEvent::Step: run.step = message.text; return;
        case CheckEvent::Defect: run.defects.push_back(message.text); return;
        case CheckEvent::Pass: run.result = CheckResult{name, CheckOutcome::Passed, message.text, {}, 1, 0}; return;
        case CheckEvent::Fail:
            run.result = CheckResult{name, CheckOutcome::Failed, message.text, run.defects, 1, 1};
            return;
        case CheckEvent::Skip: run.result = CheckResult{name, CheckOutcome::Skipped, message.text, {}, 1, 0}; return;
        case CheckEvent::Done: return;
    }
}

// Feeds every whole line read from fd to the run until the pipe closes or
// the child says it is done; false if the check took longer than perCheck.
bool readReports(int fd, Run& run, const std::string& name, std::chrono::milliseconds perCheck) {
    std::string pending;
    const Clock::time_point deadline = Clock::now() + perCheck;
    char buffer[4096];
    for (;;) {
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
        bool done = false;
        for (std::size_t end; (end = pending.find('\n', start)) != std::string::npos; start = end + 1) {
            if (const auto message = decodeCheckMessage(std::string_view(pending).substr(start, end - start))) {
                handle(*message, run, name);
                done = done || message->event == CheckEvent::Done;
            }
        }
        pending.erase(0, start);
        // Whatever else holds the pipe open (a process the plug-in started)
        // is no reason to wait.
        if (done) {
            return true;
        }
    }
}

pid_t startChild(const std::string& pluginPath, std::size_t check, int& readFd) {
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
        runCheckChild(pluginPath, check, fds[1]);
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

Run runOnce(const std::string& pluginPath, std::size_t check, std::chrono::milliseconds perCheck) {
    const std::string& name = checkBattery()[check].name;
    int fd = -1;
    const pid_t pid = startChild(pluginPath, check, fd);
    Run run;
    run.hung = !readReports(fd, run, name, perCheck);
    if (run.hung) {
        kill(pid, SIGKILL);
    }
    close(fd);
    run.status = reap(pid);
    return run;
}

// The run as a result: a child that died or hung fails the check, also one
// that died after it had passed, since what killed it was done in the check.
CheckResult resultOf(const Run& run, const std::string& name, std::chrono::milliseconds perCheck) {
    const std::string during = run.step.empty() ? "" : " during " + run.step;
    if (run.hung) {
        const std::string detail = "hung: no answer within " + secondsText(perCheck) + during;
        return {name, CheckOutcome::Failed, detail, {defectOf("hung", run.step)}, 1, 1};
    }
    if (!run.result) {
        const std::string ending = endText(run.status);
        return {name, CheckOutcome::Failed, ending + during, {defectOf(ending, run.step)}, 1, 1};
    }
    if (!endedNormally(run.status) && run.result->outcome != CheckOutcome::Failed) {
        const std::string ending = endText(run.status);
        return {name, CheckOutcome::Failed, ending + " after the check", {ending + " after the check"}, 1, 1};
    }
    return *run.result;
}

// Runs of one check as one result: the first failure tells, with how many
// runs failed.
void merge(CheckResult& merged, const CheckResult& run) {
    ++merged.runs;
    if (run.outcome != CheckOutcome::Failed) {
        return;
    }
    if (merged.failedRuns++ == 0) {
        merged.outcome = CheckOutcome::Failed;
        merged.text = run.text;
    }
    for (const std::string& defect : run.defects) {
        if (std::find(merged.defects.begin(), merged.defects.end(), defect) == merged.defects.end()) {
            merged.defects.push_back(defect);
        }
    }
}

std::string runsText(int count) { return std::to_string(count) + (count == 1 ? " run" : " runs"); }

std::vector<std::string> namesFrom(std::size_t first) {
    std::vector<std::string> names;
    const std::vector<CheckDef>& battery = checkBattery();
    for (std::size_t i = first; i < battery.size(); ++i) {
        names.push_back(battery[i].name);
    }
    return names;
}

}  // namespace

void superviseChecks(const std::string& pluginPath, const SuperviseOptions& options, CheckReport& report) {
    const std::vector<CheckDef>& battery = checkBattery();
    for (std::size_t i = 0; i < battery.size(); ++i) {
        const CheckDef& check = battery[i];
        const int runs = check.repeated ? options.repeat : 1;
        CheckResult merged;
        bool hung = false;
        for (int r = 0; r < runs && !hung; ++r) {
            const Run run = runOnce(pluginPath, i, options.perCheck);
            hung = run.hung;
            const CheckResult result = resultOf(run, check.name, options.perCheck);
            if (r == 0) {
                merged = result;
                merged.runs = 1;
                merged.failedRuns = result.outcome == CheckOutcome::Failed ? 1 : 0;
            } else {
                merge(merged, result);
            }
            // A check that does not apply does not apply the next time either.
            if (result.outcome == CheckOutcome::Skipped) {
                break;
            }
        }
        if (merged.runs > 1) {
            if (merged.outcome == CheckOutcome::Failed) {
                merged.text += " (in " + std::to_string(merged.failedRuns) + " of " + runsText(merged.runs) + ")";
            } else if (merged.outcome == CheckOutcome::Passed) {
                merged.text += (merged.text.empty() ? "" : ", ") + runsText(merged.runs);
            }
        }
        const bool failed = merged.outcome == CheckOutcome::Failed;
        report.add(merged);
        if (hung) {
            report.notRun(namesFrom(i + 1), "the plug-in hung");
            return;
        }
        if (failed && check.essential) {
            report.notRun(namesFrom(i + 1), "\"" + check.name + "\" failed");
            return;
        }
    }
}

}  // namespace vsthost
