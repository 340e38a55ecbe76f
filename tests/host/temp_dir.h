// The tests' one temporary folder, by the name the host tests know it.
#pragma once

#include "tests/support/temp_dir.h"

namespace hosttest {

using testsupport::TempDir;

}  // namespace hosttest
