// A plug-in that crashes inside vsthost: one clear line, no unfinished output
// left behind, and an exit status of 1 instead of a core dump.
#pragma once

namespace vsthost {

// [main] Installs the handlers for SIGSEGV, SIGBUS, SIGILL, SIGFPE and
// SIGABRT. The validator does not: its child must die by the signal.
void installCrashGuard();

// [main] A file to remove if a crash comes before it is finished; at most a
// few at a time, paths under 4 KiB.
void removeOnCrash(const char* path);
// [main] The file is finished (or already removed): leave it alone.
void keepOnCrash(const char* path);

}  // namespace vsthost
