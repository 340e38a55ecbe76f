#include "host/crash_guard.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstring>
#include <iterator>

namespace vsthost {
namespace {

constexpr size_t kPathSize = 4096;
constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};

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
void onCrash(int signal) {
    for (Pending& p : pending)
        if (p.used.load()) unlink(p.path);
    writeText("vsthost: the plug-in crashed (");
    writeText(signalName(signal));
    writeText(")\n");
    _exit(1);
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

void keepOnCrash(const char* path) {
    for (Pending& p : pending)
        if (p.used.load() && std::strcmp(p.path, path) == 0) p.used.store(false);
}

}  // namespace vsthost
