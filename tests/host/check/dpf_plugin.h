// The check tests' fixture for Debian's PingPongPan: skipped where
// dpf-plugins-vst is not installed.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "test_paths.h"

namespace checktest {

class CheckDpf : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(testpaths::kDpfStereoPlugin))
            GTEST_SKIP() << testpaths::kDpfStereoPlugin << " is missing; install dpf-plugins-vst";
    }
};

}  // namespace checktest
