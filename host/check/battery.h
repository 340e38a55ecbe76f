// The checks of `vsthost check`, in the order they run.
#pragma once

#include <vector>

#include "host/check/check_def.h"

namespace vsthost {

const std::vector<CheckDef>& checkBattery();

}  // namespace vsthost
