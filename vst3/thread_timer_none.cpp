// Linux: hosts give the controller their run loop, and there is no thread
// timer to stand in for it.
#include "vst3/thread_timer.h"

namespace vst3 {

bool ThreadTimer::start(ITimerHandler*, uint64_t) { return false; }

void ThreadTimer::stop() {}

size_t ThreadTimer::runningCount() { return 0; }

}  // namespace vst3
