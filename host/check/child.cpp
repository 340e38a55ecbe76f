#include "host/check/child.h"

#include <signal.h>
#include <unistd.h>

#include <exception>

#include "host/check/battery.h"
#include "host/check/context.h"
#include "host/check/module.h"
#include "host/check/protocol.h"

namespace vsthost {
namespace {

void runOne(const CheckDef& check, CheckModule& module, int fd) {
    sendCheckMessage(fd, CheckEvent::Begin, check.name);
    CheckContext context(fd, module, check.name);
    try {
        check.run(context);
    } catch (const CheckAbort&) {
    } catch (const std::exception& error) {
        context.fail(std::string("exception: ") + error.what());
    } catch (...) {
        context.fail("an exception came out of the plug-in");
    }
    context.finish();
}

// A sanitizer or debugger in vsthost may have taken over the fatal signals;
// the parent must see the plug-in's crash as the signal it was.
void restoreFatalSignals() {
    for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP}) {
        ::signal(signal, SIG_DFL);
    }
}

}  // namespace

void runCheckChild(const std::string& pluginPath, std::size_t check, int reportFd) {
    // Whatever the plug-in prints must not mix with the report on stdout.
    dup2(STDERR_FILENO, STDOUT_FILENO);
    restoreFatalSignals();
    CheckModule module(pluginPath);
    runOne(checkBattery().at(check), module, reportFd);
    sendCheckMessage(reportFd, CheckEvent::Done, "");
    // Skips the plug-in's exit handlers: unloading is a check of its own.
    _exit(0);
}

}  // namespace vsthost
