/*
 * Redraws one percentage line on stderr as frames are done and ends it with a newline; with an
 * unknown total or no terminal, both calls do nothing.
 */
#include "host/render/progress.h"

#include <unistd.h>

#include <cstdio>

namespace vsthost {

Progress::Progress(int64_t totalFrames) : total(totalFrames), shown(totalFrames > 0 && isatty(STDERR_FILENO) != 0) {}

void Progress::update(int64_t framesDone) {
    if (!shown) {
        return;
    }
    // shown implies total > 0, so this never divides by zero.
    const int percent = static_cast<int>(framesDone * 100 / total);
    if (percent != lastPercent) {
        lastPercent = percent;
        std::fprintf(stderr, "\rrendering %d%%", percent);
        std::fflush(stderr);
    }
}

void Progress::finish() {
    if (shown && lastPercent >= 0) {
        std::fputc('\n', stderr);
        lastPercent = -1;
    }
}

}  // namespace vsthost
