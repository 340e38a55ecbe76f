// A mouse drag as a host's message loop delivers it: the button pressed,
// moves with it held, and let go, posted to the window, for the loop the
// test runs to dispatch.
#pragma once

#include <windows.h>

#include <functional>

namespace wintest {

// Pressed at (pressX, y), moved along y from firstX to lastX by step, and let
// go at lastX if `release`; `between` (the host's loop, say) runs after the
// press and after each move, not after the release.
struct PostedDrag {
    int y;
    int pressX;
    int firstX;
    int lastX;
    int step;
};

inline void postDrag(HWND window, const PostedDrag& drag, bool release, const std::function<void()>& between = {}) {
    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(drag.pressX, drag.y));
    if (between) between();
    for (int x = drag.firstX; x <= drag.lastX; x += drag.step) {
        PostMessageW(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, drag.y));
        if (between) between();
    }
    if (release) PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(drag.lastX, drag.y));
}

}  // namespace wintest
