// Preloaded into `vsthost check` (LD_PRELOAD): the checking child's last act,
// _exit(0) once its report is sent, becomes SIGABRT, as when a thread the
// plug-in left running brings the process down just after a check passed.
// Any other status leaves as asked.
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdlib>

extern "C" __attribute__((visibility("default"))) void _exit(int status) {
    if (status == 0) std::abort();
    syscall(SYS_exit_group, status);
    __builtin_unreachable();
}
