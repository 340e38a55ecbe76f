// The "rendering N%" line, shown only to someone watching a terminal.
#pragma once

#include <cstdint>

namespace vsthost {

class Progress {
public:
    explicit Progress(int64_t totalFrames);  // totalFrames <= 0: unknown, nothing is shown
    void update(int64_t framesDone);
    void finish();

private:
    int64_t total;
    bool shown;
    int lastPercent = -1;
};

}  // namespace vsthost
