// The largest single request to the global operator new, for tests that must
// show an allocation was never attempted. Replaces operator new in this
// executable.
#pragma once

#include <cstddef>

void resetLargestAllocation();
size_t largestAllocation();
