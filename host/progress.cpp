/*
 * Redraws a percentage on one stderr line, only when stderr is a terminal and the total is
 * positive, which also keeps the division from meeting zero.
 */
#include "host/progress.h"

#include <unistd.h>

#include <cstdio>

namespace vsthost {

Progress::Progress(int64_t totalFrames) : total_(totalFrames), shown_(totalFrames > 0 && isatty(STDERR_FILENO) != 0) {}

void Progress::update(int64_t framesDone) {
    if (!shown_) {
        return;
    }
    // Rounds down: 199 of 200 frames show 99.
    const int percent = static_cast<int>(framesDone * 100 / total_);
    if (percent != lastPercent_) {
        lastPercent_ = percent;
        std::fprintf(stderr, "\rrendering %d%%", percent);
        std::fflush(stderr);
    }
}

void Progress::finish() {
    if (shown_ && lastPercent_ >= 0) {
        std::fputc('\n', stderr);
        lastPercent_ = -1;
    }
}

}  // namespace vsthost
