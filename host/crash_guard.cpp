#include "host/crash_guard.h"

#include <signal.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstring>
#include <iterator>

namespace vsthost {
namespace {

constexpr size_t kPathSize = 4096;
constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
// The ways a user, a pipe or the session ends a run.
constexpr int kEndSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};

struct Pending {
    std::atomic<bool> used{false};
    char path[kPathSize];
};
Pending pending[4];

// Room to run the handler when the plug-in overflowed the stack.
alignas(16) char alternateStack[64 * 1024];

void writeText(const char* text) {
    const ssize_t ignored = write(STDERR_FILENO, text, std::strlen(text));
    (void)ignored;
}

const char* signalName(int signal) {
    switch (signal) {
        case SIGSEGV: return "SIGSEGV";
        case SIGBUS: return "SIGBUS";
        case SIGILL: return "SIGILL";
        case SIGFPE: return "SIGFPE";
        default: return "SIGABRT";
    }
}

// Only async-signal-safe calls from here on.
void removePending() {
    for (Pending& p : pending)
        if (p.used.load()) unlink(p.path);
}

void onCrash(int signal) {
    removePending();
    writeText("vsthost: the plug-in crashed (");
    writeText(signalName(signal));
    writeText(")\n");
    _exit(1);
}

char deadlineMessage[256];

void onDeadline(int) {
    removePending();
    writeText("vsthost: ");
    writeText(deadlineMessage);
    writeText("\n");
    _exit(1);
}

// The run still ends by the signal, as whoever sent it expects; the handler
// is reset and the signal not blocked, so raise() does that at once.
void onEnd(int signal) {
    removePending();
    raise(signal);
}

}  // namespace

void installCrashGuard() {
    stack_t stack{};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof alternateStack;
    sigaltstack(&stack, nullptr);
    struct sigaction action {};
    action.sa_handler = onCrash;
    action.sa_flags = SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int signal : kSignals) sigaction(signal, &action, nullptr);

    struct sigaction end {};
    end.sa_handler = onEnd;
    end.sa_flags = SA_RESETHAND | SA_NODEFER;
    sigemptyset(&end.sa_mask);
    for (int signal : kEndSignals) sigaction(signal, &end, nullptr);
    // Past a file size limit the write fails with EFBIG and is reported,
    // instead of the run dying with its temporary left behind.
    signal(SIGXFSZ, SIG_IGN);
}

void startDeadline(double seconds, const char* message) {
    std::strncpy(deadlineMessage, message, sizeof deadlineMessage - 1);
    struct sigaction action {};
    action.sa_handler = onDeadline;
    sigemptyset(&action.sa_mask);
    sigaction(SIGALRM, &action, nullptr);
    itimerval timer{};
    const auto whole = static_cast<time_t>(seconds);
    timer.it_value.tv_sec = whole;
    timer.it_value.tv_usec = static_cast<suseconds_t>((seconds - static_cast<double>(whole)) * 1e6);
    if (timer.it_value.tv_sec == 0 && timer.it_value.tv_usec == 0) {
        timer.it_value.tv_usec = 1;
    }
    setitimer(ITIMER_REAL, &timer, nullptr);
}

void stopDeadline() {
    itimerval timer{};
    setitimer(ITIMER_REAL, &timer, nullptr);
}

void removeOnCrash(const char* path) {
    if (std::strlen(path) >= kPathSize) return;
    for (Pending& p : pending) {
        if (p.used.load()) continue;
        std::strcpy(p.path, path);
        p.used.store(true);
        return;
    }
}

EndSignalsHeld::EndSignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (int signal : kEndSignals) sigaddset(&held, signal);
    sigprocmask(SIG_BLOCK, &held, &previous);
}

EndSignalsHeld::~EndSignalsHeld() { sigprocmask(SIG_SETMASK, &previous, nullptr); }

void keepOnCrash(const char* path) {
    for (Pending& p : pending)
        if (p.used.load() && std::strcmp(p.path, path) == 0) p.used.store(false);
}

}  // namespace vsthost
