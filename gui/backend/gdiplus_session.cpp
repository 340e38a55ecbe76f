#include "gui/backend/gdiplus_session.h"

#include <windows.h>
// windows.h first: GDI+ builds on its types.
#include <gdiplus.h>

namespace {

// Editors of several threads may make surfaces at once; a slim lock needs no
// construction, so none runs before the module's first surface.
SRWLOCK lock = SRWLOCK_INIT;
int users = 0;
ULONG_PTR token = 0;

}  // namespace

GdiplusSession::GdiplusSession() {
    AcquireSRWLockExclusive(&lock);
    if (users == 0) {
        Gdiplus::GdiplusStartupInput input;
        if (Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok) ++users;
    } else {
        ++users;
    }
    joined = users > 0;
    ReleaseSRWLockExclusive(&lock);
}

GdiplusSession::~GdiplusSession() {
    if (!joined) return;
    AcquireSRWLockExclusive(&lock);
    if (--users == 0) Gdiplus::GdiplusShutdown(token);
    ReleaseSRWLockExclusive(&lock);
}
