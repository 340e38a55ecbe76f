/*
 * Fills the records by which the factory and its one class describe themselves. A record is zeroed
 * before its texts are copied in, and the longer class record takes the shared fields from the
 * shorter one, so the two can't disagree.
 */
#include "vst3/class_info.h"

#include <cstring>

#include "engine/host_text.h"

namespace vst3 {

namespace {

constexpr const char* kAudioModuleClass = "Audio Module Class";
constexpr const char* kSubCategories = "Fx|Spatial";
constexpr const char* kSdkVersion = "VST 3.7.0";

// Writes text into a field of N bytes, cut and terminated.
template <size_t N>
void copyField(char (&field)[N], const char* text) {
    // N comes from the field's type, and N - 1 leaves room for the terminator: a 32-byte field
    // takes at most 31 characters.
    copyHostText(field, text, static_cast<int32_t>(N - 1));
}

}  // namespace

void describeFactory(PFactoryInfo& info) {
    std::memset(&info, 0, sizeof info);
    copyField(info.vendor, kVendor);
    info.flags = kFactoryUnicode;
}

void describeClass(PClassInfo& info) {
    std::memset(&info, 0, sizeof info);
    info.cid = kWideonClassId;
    info.cardinality = kManyInstances;
    copyField(info.category, kAudioModuleClass);
    copyField(info.name, kEffectName);
}

void describeClass2(PClassInfo2& info) {
    PClassInfo base;
    describeClass(base);
    std::memset(&info, 0, sizeof info);
    info.cid = base.cid;
    info.cardinality = base.cardinality;
    // Copies as many bytes as the target field has, so the source field must be no shorter.
    std::memcpy(info.category, base.category, sizeof info.category);
    std::memcpy(info.name, base.name, sizeof info.name);
    info.classFlags = 0;  // component and controller are one object, never apart
    copyField(info.subCategories, kSubCategories);
    copyField(info.vendor, kVendor);
    copyField(info.version, WIDEON_VERSION);
    copyField(info.sdkVersion, kSdkVersion);
}

}  // namespace vst3
