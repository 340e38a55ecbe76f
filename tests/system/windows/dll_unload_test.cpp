// The DLLs loaded and unloaded over and over, as a host does that scans its
// plug-ins or opens project after project: each cycle gives back what it
// took, the memory of the C++ runtime linked into the DLL too. The VST 2.4
// DLL and the VST3 bundle's alike.
#include <gtest/gtest.h>

#include <windows.h>

#include "tests/support/plugin_host.h"
#include "tests/system/windows/process_footprint.h"
#include "tests/vst3/vst3_test_host.h"

namespace {

// Loads the DLL, makes an effect, closes it and unloads the DLL.
void loadAndUnloadVst2() {
    {
        TestHost host;
        AEffect* e = host.create();
        ASSERT_NE(e, nullptr);
        e->dispatcher(e, effOpen, 0, 0, nullptr, 0.0f);
    }
    ASSERT_EQ(GetModuleHandleA(WIDEON_PLUGIN_PATH), nullptr) << "the DLL stays loaded: nothing to measure";
}

// Loads the bundle's DLL, makes an instance, initialises and releases it,
// releases the factory and unloads the DLL.
void loadAndUnloadVst3() {
    {
        vst3test::Module module(WIDEON_VST3_MODULE);
        vst3::IPluginFactory2* factory = module.factory();
        vst3::PClassInfo info{};
        ASSERT_EQ(factory->vtbl->getClassInfo(factory, 0, &info), vst3::kResultOk);
        void* obj = nullptr;
        ASSERT_EQ(factory->vtbl->createInstance(factory, reinterpret_cast<const char*>(info.cid.bytes),
                                                reinterpret_cast<const char*>(vst3::kIComponentIid.bytes), &obj),
                  vst3::kResultOk);
        auto* component = static_cast<vst3::IComponent*>(obj);
        component->vtbl->initialize(component, nullptr);
        component->vtbl->terminate(component);
        EXPECT_EQ(component->vtbl->release(component), 0u);
        EXPECT_EQ(factory->vtbl->release(factory), 0u);
    }
    ASSERT_EQ(GetModuleHandleA("Wideon.vst3"), nullptr) << "the DLL stays loaded: nothing to measure";
}

class DllUnload : public testing::TestWithParam<void (*)()> {};

INSTANTIATE_TEST_SUITE_P(Modules, DllUnload, testing::Values(loadAndUnloadVst2, loadAndUnloadVst3),
                         [](const testing::TestParamInfo<void (*)()>& info) {
                             return info.param == loadAndUnloadVst2 ? "Vst2" : "Vst3";
                         });

TEST_P(DllUnload, TwoHundredLoadsLeaveTheProcessAsLarge) {
    testsupport::expectTwoHundredLoadsLeaveTheProcessAsLarge(GetParam());
}

}  // namespace
