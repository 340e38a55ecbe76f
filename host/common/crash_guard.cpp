#include "host/common/crash_guard.h"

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

// The run still ends by the signal, as whoever sent it expects. The end
// signals are held while the files go (a second one, as `timeout` sends to the
// group, must not end the run before that); then the signal's default action
// is restored and it is let through.
void onEnd(int signal) {
    removePending();
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
    raise(signal);
    sigset_t let;
    sigemptyset(&let);
    sigaddset(&let, signal);
    sigprocmask(SIG_UNBLOCK, &let, nullptr);
}

// What a handler that removes the files holds off while it runs.
void holdEndSignals(sigset_t& set) {
    sigemptyset(&set);
    for (int signal : kEndSignals) sigaddset(&set, signal);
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
    holdEndSignals(action.sa_mask);
    for (int signal : kSignals) sigaction(signal, &action, nullptr);

    struct sigaction end {};
    end.sa_handler = onEnd;
    holdEndSignals(end.sa_mask);
    for (int signal : kEndSignals) sigaction(signal, &end, nullptr);
    // Past a file size limit the write fails with EFBIG and is reported,
    // instead of the run dying with its temporary left behind.
    signal(SIGXFSZ, SIG_IGN);
}

void startDeadline(double seconds, const char* message) {
    std::strncpy(deadlineMessage, message, sizeof deadlineMessage - 1);
    struct sigaction action {};
    action.sa_handler = onDeadline;
    holdEndSignals(action.sa_mask);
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
    holdEndSignals(held);
    sigprocmask(SIG_BLOCK, &held, &previous);
}

EndSignalsHeld::~EndSignalsHeld() { sigprocmask(SIG_SETMASK, &previous, nullptr); }

void keepOnCrash(const char* path) {
    for (Pending& p : pending)
        if (p.used.load() && std::strcmp(p.path, path) == 0) p.used.store(false);
}

}  // namespace vsthost
