// The ids' bytes and the result codes as this platform's hosts are compiled
// with them, written out here byte for byte rather than by the declarations'
// rule: on Windows the COM layout and HRESULTs, elsewhere every word most
// significant byte first and small codes. Checked against the declarations
// and against what the module itself answers.
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

#include "tests/vst3/vst3_instance.h"
#include "vst3/class_info.h"

namespace vst3test {
namespace {

// Pins down the binary side of the interface: how ids lie in memory and which numbers stand for
// results on each platform. A table gives each id in both layouts, and small helpers pick the
// column for the platform being compiled and the column it must not match. The first two tests
// hold the shared declarations to these literals. The last passes the literals straight to the
// loaded module, so an error in a header used by both the module and the tests could not hide
// itself.
struct IdCase {
    const char* name;
    // Refers to the declared constant itself, so the comparison reads the bytes that the rest of
    // the code uses.
    const TUID& declared;
    // Both arrays spell the same id. The Windows form reverses the first four bytes, then each of
    // the next two pairs, and leaves the last eight alone: 7A 4D 81 1C, 52 11, 4A 1F becomes 1C 81
    // 4D 7A, 11 52, 1F 4A.
    unsigned char onLinux[16];
    unsigned char onWindows[16];
};

// The names are also the keys that idNamed looks up, so renaming an entry means changing its
// callers. New entries need both columns written by hand, because deriving one from the other
// would only repeat the rule under test.
const IdCase kIds[] = {
    {"IPluginFactory",
     kIPluginFactoryIid,
     {0x7A, 0x4D, 0x81, 0x1C, 0x52, 0x11, 0x4A, 0x1F, 0xAE, 0xD9, 0xD2, 0xEE, 0x0B, 0x43, 0xBF, 0x9F},
     {0x1C, 0x81, 0x4D, 0x7A, 0x11, 0x52, 0x1F, 0x4A, 0xAE, 0xD9, 0xD2, 0xEE, 0x0B, 0x43, 0xBF, 0x9F}},
    {"IComponent",
     kIComponentIid,
     {0xE8, 0x31, 0xFF, 0x31, 0xF2, 0xD5, 0x43, 0x01, 0x92, 0x8E, 0xBB, 0xEE, 0x25, 0x69, 0x78, 0x02},
     {0x31, 0xFF, 0x31, 0xE8, 0xD5, 0xF2, 0x01, 0x43, 0x92, 0x8E, 0xBB, 0xEE, 0x25, 0x69, 0x78, 0x02}},
    {"IAudioProcessor",
     kIAudioProcessorIid,
     {0x42, 0x04, 0x3F, 0x99, 0xB7, 0xDA, 0x45, 0x3C, 0xA5, 0x69, 0xE7, 0x9D, 0x9A, 0xAE, 0xC3, 0x3D},
     {0x99, 0x3F, 0x04, 0x42, 0xDA, 0xB7, 0x3C, 0x45, 0xA5, 0x69, 0xE7, 0x9D, 0x9A, 0xAE, 0xC3, 0x3D}},
    {"IEditController",
     kIEditControllerIid,
     {0xDC, 0xD7, 0xBB, 0xE3, 0x77, 0x42, 0x44, 0x8D, 0xA8, 0x74, 0xAA, 0xCC, 0x97, 0x9C, 0x75, 0x9E},
     {0xE3, 0xBB, 0xD7, 0xDC, 0x42, 0x77, 0x8D, 0x44, 0xA8, 0x74, 0xAA, 0xCC, 0x97, 0x9C, 0x75, 0x9E}},
    {"IBStream",
     kIBStreamIid,
     {0xC3, 0xBF, 0x6E, 0xA2, 0x30, 0x99, 0x47, 0x52, 0x9B, 0x6B, 0xF9, 0x90, 0x1E, 0xE3, 0x3E, 0x9B},
     {0xA2, 0x6E, 0xBF, 0xC3, 0x99, 0x30, 0x52, 0x47, 0x9B, 0x6B, 0xF9, 0x90, 0x1E, 0xE3, 0x3E, 0x9B}},
    {"IProcessContextRequirements",
     kIProcessContextRequirementsIid,
     {0x2A, 0x65, 0x43, 0x03, 0xEF, 0x76, 0x4E, 0x3D, 0x95, 0xB5, 0xFE, 0x83, 0x73, 0x0E, 0xF6, 0xD0},
     {0x03, 0x43, 0x65, 0x2A, 0x76, 0xEF, 0x3D, 0x4E, 0x95, 0xB5, 0xFE, 0x83, 0x73, 0x0E, 0xF6, 0xD0}},
    {"IUnitInfo",
     kIUnitInfoIid,
     {0x3D, 0x4B, 0xD6, 0xB5, 0x91, 0x3A, 0x4F, 0xD2, 0xA8, 0x86, 0xE7, 0x68, 0xA5, 0xEB, 0x92, 0xC1},
     {0xB5, 0xD6, 0x4B, 0x3D, 0x3A, 0x91, 0xD2, 0x4F, 0xA8, 0x86, 0xE7, 0x68, 0xA5, 0xEB, 0x92, 0xC1}},
    {"the effect's class",
     kWideonClassId,
     {0x56, 0x71, 0x37, 0x6B, 0x57, 0x56, 0x43, 0x33, 0x2A, 0x95, 0x1A, 0x34, 0x0E, 0x41, 0xDA, 0x4D},
     {0x6B, 0x37, 0x71, 0x56, 0x56, 0x57, 0x33, 0x43, 0x2A, 0x95, 0x1A, 0x34, 0x0E, 0x41, 0xDA, 0x4D}},
};

// Searches by text and returns a reference into the static table, which stays valid for the whole
// run. A name not found throws, so a misspelt key ends the test instead of comparing the wrong id.
const IdCase& idNamed(const char* name) {
    for (const IdCase& c : kIds)
        if (std::strcmp(c.name, name) == 0) return c;
    throw std::logic_error(name);
}

#if defined(_WIN32)
// The pair swaps its columns by platform, so the tests can speak of the right and the wrong layout
// without conditions of their own.
const unsigned char* platformBytes(const IdCase& c) { return c.onWindows; }
const unsigned char* otherBytes(const IdCase& c) { return c.onLinux; }
#else
const unsigned char* platformBytes(const IdCase& c) { return c.onLinux; }
const unsigned char* otherBytes(const IdCase& c) { return c.onWindows; }
#endif

TEST(Vst3PlatformFacts, IdsAreLaidOutInThePlatformsByteOrder) {
    for (const IdCase& c : kIds) {
        EXPECT_EQ(std::memcmp(c.declared.bytes, platformBytes(c), 16), 0) << c.name;
        // The other layout must differ too. Without this, an entry with the same bytes in both
        // columns would pass on either platform and prove nothing about the order.
        EXPECT_NE(std::memcmp(c.declared.bytes, otherBytes(c), 16), 0) << c.name;
    }
    // Read back as words, every platform gives the words the id was written as.
    const TuidWords words = tuidWords(kIComponentIid);
    // The first word is stored as E8 31 FF 31 in one layout and 31 FF 31 E8 in the other, and both
    // must read as 0xE831FF31. The second word is the harder one on Windows, where D5 F2 01 43 is
    // two swapped halves and not one reversed word.
    EXPECT_EQ(words.words[0], 0xE831FF31u);
    EXPECT_EQ(words.words[1], 0xF2D54301u);
    EXPECT_EQ(words.words[2], 0x928EBBEEu);
    EXPECT_EQ(words.words[3], 0x25697802u);
}

TEST(Vst3PlatformFacts, ResultCodesAreThePlatforms) {
    struct Code {
        const char* name;
        tresult declared;
        uint32_t onLinux;
        uint32_t onWindows;
    };
    // The codes are compared as unsigned 32-bit patterns, since the failing HRESULTs have the top
    // bit set. Success and kResultFalse are the same numbers on both platforms, while the other
    // failures differ.
    const Code codes[] = {
        {"kNoInterface", kNoInterface, 0xFFFFFFFFu, 0x80004002u},
        {"kResultOk", kResultOk, 0, 0},
        {"kResultTrue", kResultTrue, 0, 0},
        {"kResultFalse", kResultFalse, 1, 1},
        {"kInvalidArgument", kInvalidArgument, 2, 0x80070057u},
        {"kNotImplemented", kNotImplemented, 3, 0x80004001u},
        {"kInternalError", kInternalError, 4, 0x80004005u},
        {"kNotInitialized", kNotInitialized, 5, 0x8000FFFFu},
        {"kOutOfMemory", kOutOfMemory, 6, 0x8007000Eu},
    };
    for (const Code& c : codes) {
#if defined(_WIN32)
        EXPECT_EQ(static_cast<uint32_t>(c.declared), c.onWindows) << c.name;
#else
        EXPECT_EQ(static_cast<uint32_t>(c.declared), c.onLinux) << c.name;
#endif
    }
}

class Vst3ModuleBytes : public Vst3Test {};

// The module answers to the platform's bytes, refuses the other platform's,
// and says so with the platform's codes: seen through the module, not the
// declarations the test shares with it.
TEST_F(Vst3ModuleBytes, TheModuleTakesThePlatformsBytesAndAnswersItsCodes) {
#if defined(_WIN32)
    // The numbers are repeated here as literals, so this test does not lean on the declared
    // constants when judging the module's answers.
    const uint32_t noInterface = 0x80004002u, invalidArgument = 0x80070057u;
#else
    const uint32_t noInterface = 0xFFFFFFFFu, invalidArgument = 2;
#endif
    const IdCase& factoryId = idNamed("IPluginFactory");
    const IdCase& componentId = idNamed("IComponent");
    const IdCase& contextRequirementsId = idNamed("IProcessContextRequirements");
    const IdCase& unitInfoId = idNamed("IUnitInfo");
    const IdCase& classId = idNamed("the effect's class");
    void* obj = nullptr;
    // The raw bytes are viewed as an id without any conversion, which is what a host built
    // elsewhere would pass. Success is compared with a literal 0 for the same reason.
    ASSERT_EQ(factory->vtbl->queryInterface(factory, *reinterpret_cast<const TUID*>(platformBytes(factoryId)), &obj),
              0);
    // Gives back the reference that the successful query took; the refused one below takes none.
    factory->vtbl->release(factory);
    EXPECT_EQ(static_cast<uint32_t>(
                  factory->vtbl->queryInterface(factory, *reinterpret_cast<const TUID*>(otherBytes(factoryId)), &obj)),
              noInterface);

    PClassInfo info{};
    ASSERT_EQ(factory->vtbl->getClassInfo(factory, 0, &info), 0);
    EXPECT_EQ(std::memcmp(info.cid.bytes, platformBytes(classId), 16), 0);
    // There is one class, so index 1 is past the end, and here the exact code is required and not
    // merely a failure.
    EXPECT_EQ(static_cast<uint32_t>(factory->vtbl->getClassInfo(factory, 1, &info)), invalidArgument);

    const auto* cid = reinterpret_cast<const char*>(platformBytes(classId));
    // The class id is right and only the interface id is in the wrong order. The call must fail
    // with the missing-interface code and leave a null pointer.
    EXPECT_EQ(static_cast<uint32_t>(factory->vtbl->createInstance(
                  factory, cid, reinterpret_cast<const char*>(otherBytes(componentId)), &obj)),
              noInterface);
    EXPECT_EQ(obj, nullptr);
    // Now the class id is in the wrong order and the interface id is right, and the module answers
    // with the same code.
    EXPECT_EQ(static_cast<uint32_t>(
                  factory->vtbl->createInstance(factory, reinterpret_cast<const char*>(otherBytes(classId)),
                                                reinterpret_cast<const char*>(platformBytes(componentId)), &obj)),
              noInterface);
    ASSERT_EQ(
        factory->vtbl->createInstance(factory, cid, reinterpret_cast<const char*>(platformBytes(componentId)), &obj),
        0);
    // From here on the component's single reference is the only one held between the steps, and
    // the last release relies on this.
    auto* component = static_cast<IComponent*>(obj);
    // The faces beside the component's, asked for by the platform's bytes alone.
    for (const IdCase* face : {&contextRequirementsId, &unitInfoId}) {
        void* other = nullptr;
        ASSERT_EQ(
            component->vtbl->queryInterface(component, *reinterpret_cast<const TUID*>(platformBytes(*face)), &other), 0)
            << face->name;
        // Released at once, so the loop leaves the count at 1 before the same id is tried in the
        // other byte order.
        static_cast<FUnknown*>(other)->vtbl->release(static_cast<FUnknown*>(other));
        EXPECT_EQ(static_cast<uint32_t>(component->vtbl->queryInterface(
                      component, *reinterpret_cast<const TUID*>(otherBytes(*face)), &other)),
                  noInterface)
            << face->name;
    }
    // A result of 0 also shows that the refused queries above left no reference behind.
    EXPECT_EQ(component->vtbl->release(component), 0u);
}

}  // namespace
}  // namespace vst3test
