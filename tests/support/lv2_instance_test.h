// A fixture holding one instance of an LV2 plug-in library, made as a host
// makes one: loaded, instantiated at 48 kHz with no features, its control
// ports connected to `controls`, then what the suite connects in
// beforeActivate(), then activated; deactivated and cleaned up after.
#pragma once

#include <gtest/gtest.h>
#include <lv2/core/lv2.h>

#include <cstdint>

#include "lv2/port_layout.h"
#include "tests/support/loaded_module.h"

namespace testsupport {

class Lv2InstanceTest : public ::testing::Test {
protected:
    explicit Lv2InstanceTest(const char* library) : module(library) {}

    void SetUp() override {
        descriptor = module.function<const LV2_Descriptor* (*)(uint32_t)>("lv2_descriptor")(0);
        ASSERT_NE(descriptor, nullptr);
        const LV2_Feature* none[] = {nullptr};
        instance = descriptor->instantiate(descriptor, 48000.0, "", none);
        ASSERT_NE(instance, nullptr);
        for (int32_t i = 0; i < kNumParams; ++i) descriptor->connect_port(instance, controlPort(i), &controls[i]);
        beforeActivate();
        descriptor->activate(instance);
    }
    void TearDown() override {
        if (!instance) return;
        descriptor->deactivate(instance);
        descriptor->cleanup(instance);
    }
    // What the suite connects or fills between the control ports and activate().
    virtual void beforeActivate() {}

    LoadedModule module;
    const LV2_Descriptor* descriptor = nullptr;
    LV2_Handle instance = nullptr;
    float controls[kNumParams] = {};  // by parameter index
};

}  // namespace testsupport
