// The module as a host first meets it: the factory, the class it offers,
// the interfaces each object answers to, and the reference counts.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/product_names.h"
#include "tests/vst3/vst3_instance.h"

namespace vst3test {
namespace {

// Drives the plug-in's factory and the objects it makes through their raw function tables, as a
// host does, and checks ids, names, refusals and counts. The fixture supplies the factory; a test
// then asks it for an instance, either directly by class id and interface id or through the
// fixture's helper, and queries one face for another. The tests compare exact results of addRef
// and release, so a reference a test takes has to be given back before the next count is read. The
// last test compares a JSON file on disk with what the factory reports.
class Vst3Module : public Vst3Test {};

TEST_F(Vst3Module, FactoryInfoGivesTheVendorAndUnicodeStrings) {
    PFactoryInfo info;
    // Filling the struct with a non-zero pattern first means the empty url and email below can
    // only come from the factory writing them. A field left untouched would read as a run of the
    // letter U.
    std::memset(&info, 0x55, sizeof info);
    ASSERT_EQ(factory->vtbl->getFactoryInfo(factory, &info), kResultOk);
    EXPECT_STREQ(info.vendor, kVendor);
    EXPECT_STREQ(info.url, "");
    EXPECT_STREQ(info.email, "");
    EXPECT_EQ(info.flags, kFactoryUnicode);
}

TEST_F(Vst3Module, OneAudioEffectClass) {
    EXPECT_EQ(factory->vtbl->countClasses(factory), 1);
    PClassInfo info{};
    ASSERT_EQ(factory->vtbl->getClassInfo(factory, 0, &info), kResultOk);
    EXPECT_STREQ(info.category, "Audio Module Class");
    EXPECT_STREQ(info.name, kEffectName);
    EXPECT_EQ(info.cardinality, kManyInstances);
    // 'Vq7k', as the VST 2.4 module's id, is the class id's first word.
    EXPECT_EQ(tuidWords(info.cid).words[0], ('V' << 24u) | ('q' << 16u) | ('7' << 8u) | 'k');

    // The second info call has to agree with the first on id, category and name, since a host may
    // use either to find the class.
    PClassInfo2 info2{};
    ASSERT_EQ(factory->vtbl->getClassInfo2(factory, 0, &info2), kResultOk);
    EXPECT_TRUE(sameTuid(info.cid, info2.cid.bytes));
    EXPECT_STREQ(info2.category, "Audio Module Class");
    EXPECT_STREQ(info2.name, kEffectName);
    EXPECT_STREQ(info2.subCategories, "Fx|Spatial");
    EXPECT_STREQ(info2.vendor, kVendor);
    EXPECT_STREQ(info2.version, WIDEON_VERSION);
    EXPECT_EQ(info2.classFlags, 0u);

    // With one class, 0 is the only valid index: -1 tests the lower bound, 1 is the first index
    // past the end, and 2 lies beyond that.
    for (int32_t index : {-1, 1, 2}) {
        EXPECT_NE(factory->vtbl->getClassInfo(factory, index, &info), kResultOk) << index;
        EXPECT_NE(factory->vtbl->getClassInfo2(factory, index, &info2), kResultOk) << index;
    }
}

TEST_F(Vst3Module, FactoryAnswersToItsInterfacesAlone) {
    // A successful query adds a reference even when it returns the same pointer, so each pass
    // releases once to leave the count as it was.
    for (const TUID& iid : {kFUnknownIid, kIPluginFactoryIid, kIPluginFactory2Iid}) {
        void* obj = nullptr;
        ASSERT_EQ(factory->vtbl->queryInterface(factory, iid, &obj), kResultOk);
        EXPECT_EQ(obj, factory);
        factory->vtbl->release(factory);
    }
    for (const TUID& iid : {kIComponentIid, kIEditControllerIid, kIPlugViewIid, kIBStreamIid}) {
        // The pointer starts as its own address, which is not null, so a null afterwards shows
        // that the refusal cleared it.
        void* obj = &obj;
        EXPECT_EQ(factory->vtbl->queryInterface(factory, iid, &obj), kNoInterface);
        EXPECT_EQ(obj, nullptr);
    }
}

TEST_F(Vst3Module, CreateInstanceRefusesOtherClassesAndInterfaces) {
    const TUID cid = classId();
    TUID other = cid;
    // Flipping the lowest bit of the last byte gives an id that agrees in the first fifteen bytes,
    // so a comparison that stopped short of all sixteen would wrongly accept it.
    other.bytes[15] ^= 1;
    void* obj = &obj;
    EXPECT_EQ(factory->vtbl->createInstance(factory, reinterpret_cast<const char*>(other.bytes),
                                            reinterpret_cast<const char*>(kIComponentIid.bytes), &obj),
              kNoInterface);
    EXPECT_EQ(obj, nullptr);
    // An instance made for an interface it lacks is freed at once (valgrind sees no leak).
    obj = &obj;
    EXPECT_EQ(factory->vtbl->createInstance(factory, reinterpret_cast<const char*>(cid.bytes),
                                            reinterpret_cast<const char*>(kIPlugViewIid.bytes), &obj),
              kNoInterface);
    EXPECT_EQ(obj, nullptr);
    // Each face can be asked for directly.
    for (const TUID& iid : {kIComponentIid, kIAudioProcessorIid, kIEditControllerIid, kFUnknownIid}) {
        // Whichever face is asked for, the new object carries just the caller's one reference. The
        // single release below therefore returns 0 and ends the object, and a second reference
        // left over from its making would show as 1.
        obj = nullptr;
        ASSERT_EQ(factory->vtbl->createInstance(factory, reinterpret_cast<const char*>(cid.bytes),
                                                reinterpret_cast<const char*>(iid.bytes), &obj),
                  kResultOk);
        auto* unknown = static_cast<FUnknown*>(obj);
        EXPECT_EQ(unknown->vtbl->release(unknown), 0u);
    }
}

// Which face each interface id gives, from every face: one object.
TEST_F(Vst3Module, EveryFaceAnswersForTheWholeObject) {
    Instance instance(createComponent());
    // The faces are distinct pointers into one object. Each can be used as an FUnknown because its
    // function table starts with the same three entries: query, addRef and release.
    void* faces[] = {instance.component, instance.processor, instance.controller};
    struct Case {
        TUID iid;
        void* face;
    };
    // FUnknown and IPluginBase both lead to the component's pointer from whichever face is asked.
    // This keeps identity checks working, as two pointers belong to one object when their FUnknown
    // pointers are equal.
    const Case offered[] = {
        {kFUnknownIid, instance.component},         {kIPluginBaseIid, instance.component},
        {kIComponentIid, instance.component},       {kIAudioProcessorIid, instance.processor},
        {kIEditControllerIid, instance.controller},
    };
    // The list mixes interfaces that belong to other kinds of object, ones the host implements,
    // and a made-up id. A refusal must clear the pointer and take no reference, or the count of 3
    // expected above would drift on the next face.
    const TUID refused[] = {kIPlugViewIid,         kIConnectionPointIid,  kIBStreamIid, kIPluginFactoryIid,
                            kIComponentHandlerIid, kIParameterChangesIid, kIRunLoopIid, makeTuid(1, 2, 3, 4)};
    for (void* face : faces) {
        auto* unknown = static_cast<FUnknown*>(face);
        for (const Case& c : offered) {
            void* obj = nullptr;
            ASSERT_EQ(unknown->vtbl->queryInterface(unknown, c.iid, &obj), kResultOk);
            EXPECT_EQ(obj, c.face);
            // The instance holds three references here, so the query raises the count to 4 and
            // this release brings it back to 3.
            EXPECT_EQ(static_cast<FUnknown*>(obj)->vtbl->release(static_cast<FUnknown*>(obj)), 3u);
        }
        for (const TUID& iid : refused) {
            void* obj = &obj;
            EXPECT_EQ(unknown->vtbl->queryInterface(unknown, iid, &obj), kNoInterface);
            EXPECT_EQ(obj, nullptr);
        }
        // The interface asked for is one the object has, so the refusal comes from the null output
        // pointer alone.
        EXPECT_EQ(unknown->vtbl->queryInterface(unknown, kIComponentIid, nullptr), kInvalidArgument);
    }
}

// The two faces hosts ask for beside the three: what process reads of the
// context (nothing, for an effect with no time of its own) and the units
// with their program list. Each is one face, from every face, counted on
// the one object.
TEST_F(Vst3Module, EveryFaceAnswersForTheContextRequirementsAndTheUnits) {
    Instance instance(createComponent());
    FUnknown* faces[] = {reinterpret_cast<FUnknown*>(instance.component),
                         reinterpret_cast<FUnknown*>(instance.processor),
                         reinterpret_cast<FUnknown*>(instance.controller)};
    for (const TUID& iid : {kIProcessContextRequirementsIid, kIUnitInfoIid}) {
        // Keeps the pointer the first face returned, so the other two faces are held to the same
        // one.
        void* first = nullptr;
        for (FUnknown* face : faces) {
            void* obj = nullptr;
            ASSERT_EQ(face->vtbl->queryInterface(face, iid, &obj), kResultOk);
            ASSERT_NE(obj, nullptr);
            if (!first) first = obj;
            EXPECT_EQ(obj, first) << "one face for the interface";
            EXPECT_NE(obj, static_cast<void*>(face));
            // The face answers for the whole object in turn.
            auto* unknown = static_cast<FUnknown*>(obj);
            void* component = nullptr;
            ASSERT_EQ(unknown->vtbl->queryInterface(unknown, kIComponentIid, &component), kResultOk);
            EXPECT_EQ(component, instance.component);
            // From 3, the two queries raise the count to 5. Both releases go through this face,
            // although the second reference was taken as a component, and give 4 and then 3,
            // because the faces share one count.
            EXPECT_EQ(unknown->vtbl->release(unknown), 4u);
            EXPECT_EQ(unknown->vtbl->release(unknown), 3u);
        }
    }
    void* obj = nullptr;
    ASSERT_EQ(instance.component->vtbl->queryInterface(instance.component, kIProcessContextRequirementsIid, &obj),
              kResultOk);
    auto* requirements = static_cast<IProcessContextRequirements*>(obj);
    EXPECT_EQ(requirements->vtbl->getProcessContextRequirements(requirements), 0u);
    EXPECT_EQ(requirements->vtbl->release(requirements), 3u);
}

TEST_F(Vst3Module, ReferenceCountsAreSharedAndEndAtZero) {
    // A plain pointer is used instead of an Instance because the test gives back each reference
    // itself and follows the count down to 0.
    IComponent* c = createComponent();
    EXPECT_EQ(c->vtbl->addRef(c), 2u);
    void* obj = nullptr;
    // The count stands at 2, and the query makes it 3 without a visible return value. That is why
    // the addRef on the controller below gives 4. Two releases there and two on the component then
    // give 3, 2, 1 and 0.
    ASSERT_EQ(c->vtbl->queryInterface(c, kIEditControllerIid, &obj), kResultOk);
    auto* e = static_cast<IEditController*>(obj);
    EXPECT_EQ(e->vtbl->addRef(e), 4u);
    EXPECT_EQ(e->vtbl->release(e), 3u);
    EXPECT_EQ(e->vtbl->release(e), 2u);
    EXPECT_EQ(c->vtbl->release(c), 1u);
    EXPECT_EQ(c->vtbl->release(c), 0u);
}

TEST_F(Vst3Module, FactoryCountsEachReference) {
    // Asking the module again returns the same factory with one more reference. With the fixture's
    // own that makes 2, so addRef gives 3, and the two releases leave 1 for the fixture.
    IPluginFactory2* again = module().factory();
    EXPECT_EQ(again, factory);
    EXPECT_EQ(factory->vtbl->addRef(factory), 3u);
    EXPECT_EQ(factory->vtbl->release(factory), 2u);
    EXPECT_EQ(again->vtbl->release(again), 1u);
}

// What a host reads instead of loading the module: the factory's own answers.
TEST_F(Vst3Module, ModuleInfoNamesTheFactorysClass) {
    std::ifstream file(WIDEON_VST3_MODULE_INFO);
    ASSERT_TRUE(file) << WIDEON_VST3_MODULE_INFO;
    std::stringstream text;
    text << file.rdbuf();
    const std::string json = text.str();
    const TUID cid = classId();
    // The words, most significant digit first, on every platform.
    char hex[33] = {};
    // Each pass writes eight digits and a closing null, and the next pass overwrites that null.
    // The last starts at 24 and puts its null at index 32, which fills the 33 characters exactly.
    // The first word, 0x5671376B, becomes 5671376B.
    for (int i = 0; i < 4; ++i) std::snprintf(hex + 8 * i, 9, "%08X", static_cast<unsigned>(tuidWords(cid).words[i]));
    // These are plain text searches, so the file's spacing and key names count as well as its
    // values. The subcategories appear as a JSON list, where the factory gives the same two joined
    // by a bar.
    for (const std::string& line :
         {std::string("\"Name\": \"Wideon\""), std::string("\"Version\": \"") + WIDEON_VERSION + "\"",
          std::string("\"Vendor\": \"") + kVendor + "\"", std::string("\"CID\": \"") + hex + "\"",
          std::string("\"Category\": \"Audio Module Class\""), std::string("\"Name\": \"") + kEffectName + "\"",
          std::string("\"Sub Categories\": [\"Fx\", \"Spatial\"]"), std::string("\"Unicode\": true")})
        EXPECT_NE(json.find(line), std::string::npos) << line;
}

}  // namespace
}  // namespace vst3test
