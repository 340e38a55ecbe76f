// A plug-in that crashes inside vsthost: one clear line, no unfinished output
// left behind, and an exit status of 1 instead of a core dump.
#pragma once

#include <signal.h>

namespace vsthost {

// [main] Installs the handlers for SIGSEGV, SIGBUS, SIGILL, SIGFPE and
// SIGABRT (one line, exit 1), for SIGINT, SIGTERM, SIGHUP, SIGQUIT and SIGPIPE
// (the files go, then the run ends by the signal), and ignores SIGXFSZ. The
// validator does not: its child must die by the signal.
void installCrashGuard();

// [main] A file to remove if a crash or one of those signals comes before it is finished; at most a
// few at a time, paths under 4 KiB.
void removeOnCrash(const char* path);
// [main] The file is finished (or already removed): leave it alone.
void keepOnCrash(const char* path);

// [main] Holds back SIGINT, SIGTERM, SIGHUP, SIGQUIT and SIGPIPE for its
// lifetime: a temporary made and handed to removeOnCrash() under it cannot
// be left behind by a signal that comes in between.
class EndSignalsHeld {
public:
    EndSignalsHeld();
    ~EndSignalsHeld();
    EndSignalsHeld(const EndSignalsHeld&) = delete;
    EndSignalsHeld& operator=(const EndSignalsHeld&) = delete;

private:
    sigset_t previous;
};

// How long info and render wait for a plug-in's construction and effOpen,
// unless --timeout says otherwise: generous for a plug-in that loads samples.
constexpr double kDefaultLoadTimeout = 30.0;

// [main] Unless stopDeadline() comes first, after `seconds` the files go,
// `message` (one line, at most 255 bytes) is printed as "vsthost: ..." and the
// run exits with 1: a plug-in that hangs while loading ends the run.
void startDeadline(double seconds, const char* message);
// [main] The plug-in answered in time.
void stopDeadline();

}  // namespace vsthost
