/*
 * Serves the class factory from one static object whose functions hang on a constant table. The
 * host gets it from acquireFactory, reads the class's description, then passes the class id to
 * createInstance, which makes the effect and hands back the interface asked for.
 */
#include "vst3/plugin_factory.h"

#include <atomic>

#include "vst3/class_info.h"
#include "vst3/wideon_vst3.h"

namespace vst3 {

namespace {

// Reaching zero frees nothing, as the factory is static, so relaxed order is enough throughout.
std::atomic<uint32_t> gFactoryRefs{0};

tresult VST3_CALL queryInterface(IPluginFactory2* self, const TUID& iid, void** obj) {
    if (!obj) return kInvalidArgument;
    // One object answers to all three ids because IPluginFactory2's table begins with the slots of
    // FUnknown and IPluginFactory; getClassInfo2 therefore stays last.
    if (sameTuid(kFUnknownIid, &iid) || sameTuid(kIPluginFactoryIid, &iid) || sameTuid(kIPluginFactory2Iid, &iid)) {
        gFactoryRefs.fetch_add(1, std::memory_order_relaxed);
        *obj = self;
        return kResultOk;
    }
    *obj = nullptr;
    return kNoInterface;
}

uint32_t VST3_CALL addRef(IPluginFactory2*) { return gFactoryRefs.fetch_add(1, std::memory_order_relaxed) + 1; }

uint32_t VST3_CALL release(IPluginFactory2*) { return gFactoryRefs.fetch_sub(1, std::memory_order_relaxed) - 1; }

tresult VST3_CALL getFactoryInfo(IPluginFactory2*, PFactoryInfo* info) {
    if (!info) return kInvalidArgument;
    describeFactory(*info);
    return kResultOk;
}

int32_t VST3_CALL countClasses(IPluginFactory2*) { return kClassCount; }

tresult VST3_CALL getClassInfo(IPluginFactory2*, int32_t index, PClassInfo* info) {
    if (!info || index != 0) return kInvalidArgument;
    describeClass(*info);
    return kResultOk;
}

tresult VST3_CALL getClassInfo2(IPluginFactory2*, int32_t index, PClassInfo2* info) {
    if (!info || index != 0) return kInvalidArgument;
    describeClass2(*info);
    return kResultOk;
}

tresult VST3_CALL createInstance(IPluginFactory2*, FIDString cid, FIDString iid, void** obj) {
    if (!obj) return kInvalidArgument;
    *obj = nullptr;
    if (!cid || !iid) return kInvalidArgument;
    if (!sameTuid(kWideonClassId, cid)) return kNoInterface;
    WideonVst3* instance = WideonVst3::create();
    if (!instance) return kOutOfMemory;
    // A successful query adds a reference to the one create gave: the count goes 1, 2, then 1
    // after the release. A refused query leaves 1, and the release takes it to 0.
    const tresult result = instance->queryInterface(iid, obj);
    instance->release();  // the interface asked for holds the one left, if any
    return result;
}

const IPluginFactory2::Vtbl kFactoryTable = {
    queryInterface, addRef, release, getFactoryInfo, countClasses, getClassInfo, createInstance, getClassInfo2,
};

IPluginFactory2 gFactory{&kFactoryTable};

}  // namespace

IPluginFactory2* acquireFactory() {
    gFactoryRefs.fetch_add(1, std::memory_order_relaxed);
    return &gFactory;
}

}  // namespace vst3
