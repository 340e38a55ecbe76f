// One instance of the bundle's effect with its three faces, released at the
// end; the test checks the count reaches zero.
#pragma once

#include <gtest/gtest.h>

#include "tests/vst3/vst3_test_host.h"

namespace vst3test {

// The program parameter's id as hosts' saved automation knows it: a literal,
// so the module moving it fails the tests.
constexpr ParamID kProgram = 6;

// The module and its factory for the whole test program; the factory's last
// reference goes at the end of each test.
class Vst3Test : public testing::Test {
protected:
    void SetUp() override {
        factory = module().factory();
        ASSERT_NE(factory, nullptr);
    }
    void TearDown() override { EXPECT_EQ(factory->vtbl->release(factory), 0u) << "the factory is still held"; }

    static Module& module() {
        static Module m(WIDEON_VST3_MODULE);
        return m;
    }

    IComponent* createComponent() {
        void* obj = nullptr;
        const TUID cid = classId();
        EXPECT_EQ(factory->vtbl->createInstance(factory, reinterpret_cast<const char*>(cid.bytes),
                                                reinterpret_cast<const char*>(kIComponentIid.bytes), &obj),
                  kResultOk);
        return static_cast<IComponent*>(obj);
    }

    TUID classId() {
        PClassInfo info{};
        EXPECT_EQ(factory->vtbl->getClassInfo(factory, 0, &info), kResultOk);
        return info.cid;
    }

    template <class Interface>
    static Interface* query(IComponent* c, const TUID& iid) {
        void* obj = nullptr;
        if (c->vtbl->queryInterface(c, iid, &obj) != kResultOk) return nullptr;
        return static_cast<Interface*>(obj);
    }

    IPluginFactory2* factory = nullptr;
};

// The faces of one instance, each holding a reference, all released at the
// end with the last release answering zero.
struct Instance {
    explicit Instance(IComponent* c)
        : component(c),
          processor(query<IAudioProcessor>(c, kIAudioProcessorIid)),
          controller(query<IEditController>(c, kIEditControllerIid)) {
        EXPECT_EQ(component->vtbl->initialize(component, nullptr), kResultOk);
    }
    ~Instance() {
        component->vtbl->terminate(component);
        controller->vtbl->release(controller);
        processor->vtbl->release(processor);
        EXPECT_EQ(component->vtbl->release(component), 0u) << "the instance is still held";
    }
    template <class Interface>
    static Interface* query(IComponent* c, const TUID& iid) {
        void* obj = nullptr;
        if (c->vtbl->queryInterface(c, iid, &obj) != kResultOk) return nullptr;
        return static_cast<Interface*>(obj);
    }

    IComponent* component;
    IAudioProcessor* processor;
    IEditController* controller;
};

}  // namespace vst3test
