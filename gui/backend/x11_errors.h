// The editor's own connections to the X server, with their errors caught.
// Xlib's default error handler ends the process, and a process has one
// handler: while a connection of ours is open ours is installed, keeps the
// errors of our connections (a window the host destroyed, a parent that
// does not exist) to itself and passes every other one to the handler it
// replaced; that one is put back when our last connection closes, unless the
// host has installed one of its own since, which stays. An error the host's
// handler passes back to ours goes no further.
#pragma once

#include <X11/Xlib.h>

// [ui] A new connection to the default display ($DISPLAY); null when none
// can be made.
Display* openCaughtDisplay();
// [ui] Handles what is still pending, then closes the connection.
void closeCaughtDisplay(Display* display);
// [ui] A round trip, then whether any error came back on the connection
// since the last call.
bool syncFoundErrors(Display* display);
