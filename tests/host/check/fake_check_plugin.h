// The fakes the check tests run, one module per fault.
#pragma once

#include <string>

#include "test_paths.h"

namespace checktest {

// fake_<fault>_check_plugin.so, built from fake_faulty_plugin.cpp.
inline std::string fakePlugin(const std::string& fault) {
    return std::string(testpaths::kCheckFakeDir) + "/fake_" + fault + "_check_plugin.so";
}

}  // namespace checktest
