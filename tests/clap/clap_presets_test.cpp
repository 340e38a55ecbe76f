// The four factory programs for CLAP hosts: a preset-discovery factory whose
// one provider declares the plug-in itself as its location and lists the
// programs by the VST module's names with load keys; clap.preset-load gives
// an instance the program's values as the VST module's setProgram does, and
// tells the host they changed.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "clap/plugin_descriptor.h"
#include "engine/parameter_units.h"
#include "tests/clap/clap_test_host.h"
#include "tests/support/float_bits.h"
#include "tests/support/plugin_host.h"

namespace {

// The host's indexer and metadata receiver, writing down what they hear.
struct Indexer {
    // Each entry is a plain struct copy, so pointers inside it still refer to whatever the
    // provider passed. The name is therefore also kept as a string in locationNames, at the same
    // index.
    std::vector<ClapPresetDiscoveryLocation> locations;
    std::vector<std::string> locationNames;
    int filetypes = 0, soundpacks = 0;
    // The address of this record is what the provider gets. Its indexerData points back at the
    // enclosing object, so an Indexer must stay where it was built: a copy's record would still
    // write into the original.
    ClapPresetDiscoveryIndexer record{};

    // The callbacks are plain function pointers, so the lambdas capture nothing and reach their
    // Indexer through of(). The declare callbacks answer true, so nothing here gives the provider
    // a reason to fail its init.
    Indexer() {
        record.clapVersion = kClapVersion;
        record.name = "Wideon test indexer";
        record.indexerData = this;
        record.declareFiletype = [](const ClapPresetDiscoveryIndexer* i, const ClapPresetDiscoveryFiletype*) {
            ++of(i).filetypes;
            return true;
        };
        record.declareLocation = [](const ClapPresetDiscoveryIndexer* i, const ClapPresetDiscoveryLocation* l) {
            of(i).locations.push_back(*l);
            of(i).locationNames.push_back(l->name ? l->name : "(null)");
            return true;
        };
        record.declareSoundpack = [](const ClapPresetDiscoveryIndexer* i, const ClapPresetDiscoverySoundpack*) {
            ++of(i).soundpacks;
            return true;
        };
        // The return type is spelt out because a lambda returning nullptr would otherwise have the
        // type std::nullptr_t and not convert to the function pointer.
        record.getExtension = [](const ClapPresetDiscoveryIndexer*, const char*) -> const void* { return nullptr; };
    }
    static Indexer& of(const ClapPresetDiscoveryIndexer* i) { return *static_cast<Indexer*>(i->indexerData); }
};

// beginPreset fills this by position with braces, so the order of the fields matters: name, key,
// no ids yet, flags 0.
struct Preset {
    std::string name, key;
    std::vector<std::string> pluginIds;  // "abi id"
    uint32_t flags = 0;
};

// Takes presets in the order the provider reports them. beginPreset opens an entry, and the id and
// flag callbacks write to the latest one. As with Indexer, the record points back at the object,
// which must not be copied or moved.
struct Receiver {
    std::vector<Preset> presets;
    // The default, SIZE_MAX, amounts to no limit.
    std::size_t stopAfter = SIZE_MAX;  // begin_preset answers false after this many
    ClapPresetDiscoveryMetadataReceiver record{};

    Receiver() {
        record.receiverData = this;
        // FAIL() marks the test as failed and returns from this callback only; the provider's call
        // carries on.
        record.onError = [](const ClapPresetDiscoveryMetadataReceiver*, int32_t, const char*) { FAIL(); };
        record.beginPreset = [](const ClapPresetDiscoveryMetadataReceiver* r, const char* name, const char* key) {
            Receiver& self = of(r);
            // Checked before the push, so a refused preset leaves no trace: with stopAfter 2, the
            // third call finds two entries, answers false and adds nothing.
            if (self.presets.size() >= self.stopAfter) return false;
            self.presets.push_back({name ? name : "(null)", key ? key : "(null)", {}, 0});
            return true;
        };
        record.addPluginId = [](const ClapPresetDiscoveryMetadataReceiver* r, const ClapUniversalPluginId* id) {
            // back() needs an entry, so this relies on the provider having had a true answer from
            // beginPreset first. The same goes for setFlags.
            of(r).presets.back().pluginIds.push_back(std::string(id->abi) + " " + id->id);
        };
        // The callbacks with empty bodies exist so that a provider may call them without meeting a
        // null pointer; what they are told is not checked.
        record.setSoundpackId = [](const ClapPresetDiscoveryMetadataReceiver*, const char*) {};
        record.setFlags = [](const ClapPresetDiscoveryMetadataReceiver* r, uint32_t flags) {
            of(r).presets.back().flags = flags;
        };
        record.addCreator = [](const ClapPresetDiscoveryMetadataReceiver*, const char*) {};
        record.setDescription = [](const ClapPresetDiscoveryMetadataReceiver*, const char*) {};
        record.setTimestamps = [](const ClapPresetDiscoveryMetadataReceiver*, ClapTimestamp, ClapTimestamp) {};
        record.addFeature = [](const ClapPresetDiscoveryMetadataReceiver*, const char*) {};
        record.addExtraInfo = [](const ClapPresetDiscoveryMetadataReceiver*, const char*, const char*) {};
    }
    static Receiver& of(const ClapPresetDiscoveryMetadataReceiver* r) {
        return *static_cast<Receiver*>(r->receiverData);
    }
};

class ClapPresets : public testing::Test {
protected:
    ClapModule module;
    TestHost vst;
    // Must stay below vst, since members are initialised in the order of declaration and this one
    // calls into it.
    AEffect* e = vst.create();

    // Throws where a test would use ASSERT_NE, because the fatal assertions work only in functions
    // returning void. GoogleTest reports the exception as a failure of the running test.
    const ClapPresetDiscoveryFactory& factory() {
        const void* f = module.entry().getFactory(kClapPresetDiscoveryFactoryId);
        if (!f) throw std::runtime_error("no preset-discovery factory");
        return *static_cast<const ClapPresetDiscoveryFactory*>(f);
    }
    std::string vstProgramName(int32_t k) { return TestHost::text(e, effGetProgramNameIndexed, k); }
    // What the host reads after the VST module selects program k.
    std::vector<double> vstValues(int32_t k) {
        // This leaves the effect on program k, which the load test relies on when it renders
        // afterwards. The values come back normalised and go through unitValue, so that they
        // compare directly with those of a CLAP instance.
        TestHost::dispatch(e, effSetProgram, 0, k);
        std::vector<double> values;
        for (int32_t i = 0; i < 6; ++i) values.push_back(unitValue(i, e->getParameter(e, i)));
        return values;
    }
};

std::vector<double> valuesOf(const ClapInstance& instance) {
    std::vector<double> values;
    for (ClapId i = 0; i < 6; ++i) values.push_back(instance.value(i));
    return values;
}

TEST_F(ClapPresets, OneProviderWhoseLocationIsThePlugin) {
    const ClapPresetDiscoveryFactory& f = factory();
    ASSERT_EQ(f.count(&f), 1u);
    EXPECT_EQ(f.getDescriptor(&f, 1), nullptr);
    const ClapPresetDiscoveryProviderDescriptor* d = f.getDescriptor(&f, 0);
    ASSERT_NE(d, nullptr);
    EXPECT_GE(d->clapVersion.major, 1u);
    // rfind with position 0 can match only at the start, so this checks that the provider's id
    // begins with the plug-in's id and a dot.
    EXPECT_EQ(std::string(d->id).rfind(std::string(kClapPluginId) + ".", 0), 0u) << d->id;
    ASSERT_NE(d->name, nullptr);
    EXPECT_STREQ(d->vendor, "Tessel studio");

    Indexer indexer;
    EXPECT_EQ(f.create(&f, &indexer.record, "studio.tessel.other"), nullptr);
    EXPECT_EQ(f.create(&f, &indexer.record, nullptr), nullptr);
    EXPECT_EQ(f.create(&f, nullptr, d->id), nullptr);
    const ClapPresetDiscoveryProvider* provider = f.create(&f, &indexer.record, d->id);
    ASSERT_NE(provider, nullptr);
    EXPECT_EQ(provider->desc, d);
    EXPECT_TRUE(indexer.locations.empty());  // nothing before init
    ASSERT_TRUE(provider->init(provider));
    ASSERT_EQ(indexer.locations.size(), 1u);
    const ClapPresetDiscoveryLocation& location = indexer.locations[0];
    EXPECT_EQ(location.kind, kClapPresetLocationPlugin);
    EXPECT_EQ(location.location, nullptr);
    EXPECT_EQ(location.flags, kClapPresetIsFactoryContent);
    EXPECT_FALSE(indexer.locationNames[0].empty());
    EXPECT_EQ(indexer.filetypes, 0);
    EXPECT_EQ(indexer.soundpacks, 0);
    EXPECT_EQ(provider->getExtension(provider, "clap.no-such-extension"), nullptr);
    provider->destroy(provider);
}

TEST_F(ClapPresets, ListsTheFourProgramsByTheirVstNames) {
    const ClapPresetDiscoveryFactory& f = factory();
    Indexer indexer;
    const ClapPresetDiscoveryProvider* provider = f.create(&f, &indexer.record, f.getDescriptor(&f, 0)->id);
    ASSERT_NE(provider, nullptr);
    ASSERT_TRUE(provider->init(provider));
    Receiver receiver;
    ASSERT_TRUE(provider->getMetadata(provider, kClapPresetLocationPlugin, nullptr, &receiver.record));
    ASSERT_EQ(receiver.presets.size(), 4u);
    std::vector<std::string> keys;
    for (int32_t k = 0; k < 4; ++k) {
        const Preset& p = receiver.presets[k];
        EXPECT_EQ(p.name, vstProgramName(k));
        EXPECT_EQ(p.pluginIds, std::vector<std::string>{"clap studio.tessel.wideon"});
        EXPECT_EQ(p.flags, kClapPresetIsFactoryContent);
        // Compares with the keys of the earlier programs only, which over four programs covers all
        // six pairs. The push comes after the loop, or a key would be compared with itself.
        for (const std::string& key : keys) EXPECT_NE(p.key, key);
        keys.push_back(p.key);
    }
    EXPECT_EQ(receiver.presets[0].name, "Init");
    // A receiver that has had enough hears no more.
    Receiver two;
    two.stopAfter = 2;
    // Still true: a receiver that stops early is not an error of the provider's.
    ASSERT_TRUE(provider->getMetadata(provider, kClapPresetLocationPlugin, nullptr, &two.record));
    EXPECT_EQ(two.presets.size(), 2u);
    // Files are no location of this provider's.
    Receiver files;
    EXPECT_FALSE(provider->getMetadata(provider, kClapPresetLocationFile, "/tmp", &files.record));
    EXPECT_TRUE(files.presets.empty());
    provider->destroy(provider);
}

// Each listed key loads its program: the values the VST module's setProgram
// gives, the same sound, and the host told to rescan and which preset it was.
TEST_F(ClapPresets, LoadGivesTheVstProgramsValuesAndTellsTheHost) {
    const ClapPresetDiscoveryFactory& f = factory();
    Indexer indexer;
    const ClapPresetDiscoveryProvider* provider = f.create(&f, &indexer.record, f.getDescriptor(&f, 0)->id);
    ASSERT_TRUE(provider && provider->init(provider));
    Receiver receiver;
    ASSERT_TRUE(provider->getMetadata(provider, kClapPresetLocationPlugin, nullptr, &receiver.record));
    // The receiver holds its own copies of the keys, so they outlive the provider, and the loads
    // below work without one.
    provider->destroy(provider);
    for (bool active : {false, true}) {
        // From the last program back to Init, each from a different one.
        for (int32_t k = 3; k >= 0; --k) {
            SCOPED_TRACE(testing::Message() << (active ? "active, " : "inactive, ") << receiver.presets[k].name);
            ClapInstance instance(module);
            ASSERT_NE(instance.presetLoad, nullptr);
            // The next program, wrapping round: 0 for k = 3, and 1 for k = 0. Loading it first
            // means that a second load doing nothing would be noticed, even for Init, whose values
            // a new instance already has.
            const char* other = receiver.presets[(k + 1) % 4].key.c_str();
            ASSERT_TRUE(instance.presetLoad->fromLocation(instance.plugin, kClapPresetLocationPlugin, nullptr, other));
            if (active) instance.activate();
            // Forgets what the first load reported, so the checks below count the second load
            // alone.
            instance.host.rescans.clear();
            instance.host.presetsLoaded.clear();
            instance.host.flushRequests = 0;
            const std::string& key = receiver.presets[k].key;
            ASSERT_TRUE(
                instance.presetLoad->fromLocation(instance.plugin, kClapPresetLocationPlugin, nullptr, key.c_str()));
            // vstValues also selects program k in the VST module, so this line has to come before
            // the processReplacing below.
            EXPECT_EQ(valuesOf(instance), vstValues(k));
            EXPECT_EQ(instance.host.rescans, std::vector<uint32_t>{kClapParamRescanValues});
            // An active instance asks the host for one flush, an inactive one for none.
            EXPECT_EQ(instance.host.flushRequests.load(), active ? 1 : 0);
            EXPECT_EQ(instance.host.presetsLoaded, std::vector<std::string>{"1 (null) " + key});
            // The sound of the VST module with the program selected.
            if (!active) instance.activate();
            StereoBlock clap(29), vstBlock(29);
            clap.process(instance, EventList());
            float* in[] = {vstBlock.inL.data(), vstBlock.inR.data()};
            float* out[] = {vstBlock.outL.data(), vstBlock.outR.data()};
            e->processReplacing(e, in, out, 29);
            for (int i = 0; i < 29; ++i) {
                // Equality of bits is stricter than ==, which takes 0.0 and -0.0 as the same.
                ASSERT_EQ(bitsOf(clap.outL[i]), bitsOf(vstBlock.outL[i])) << i;
                ASSERT_EQ(bitsOf(clap.outR[i]), bitsOf(vstBlock.outR[i])) << i;
            }
        }
    }
}

// Init is the defaults the parameters declare.
TEST_F(ClapPresets, InitIsTheDefaults) {
    ClapInstance instance(module);
    EventList events;
    // Each value differs from its parameter's default, so the load has to change all six.
    // Parameter 4 runs from 45 to 180 with the default 90, so 0.9 would lie outside its range.
    for (ClapId i = 0; i < 6; ++i) events.add(0, i, i == 4 ? 170.0 : 0.9);
    instance.params->flush(instance.plugin, events.list(), nullptr);
    ASSERT_TRUE(instance.presetLoad->fromLocation(instance.plugin, kClapPresetLocationPlugin, nullptr, "0"));
    for (uint32_t i = 0; i < 6; ++i) {
        ClapParamInfo info{};
        ASSERT_TRUE(instance.params->getInfo(instance.plugin, i, &info));
        EXPECT_EQ(instance.value(info.id), info.defaultValue) << i;
    }
}

TEST_F(ClapPresets, LoadRefusesWhatNoProviderListed) {
    ClapInstance instance(module);
    struct Bad {
        uint32_t kind;
        const char* location;
        const char* key;
    };
    // Near misses: numbers beside the listed keys, a key with a leading zero, a program's name in
    // place of its key, and no key. The rows with key "1" vary the kind and the location instead.
    const Bad kBad[] = {
        {kClapPresetLocationPlugin, nullptr, "4"},  {kClapPresetLocationPlugin, nullptr, "-1"},
        {kClapPresetLocationPlugin, nullptr, ""},   {kClapPresetLocationPlugin, nullptr, nullptr},
        {kClapPresetLocationPlugin, nullptr, "01"}, {kClapPresetLocationPlugin, nullptr, "Init"},
        {kClapPresetLocationPlugin, "/tmp", "1"},   {kClapPresetLocationFile, "/tmp/x.preset", "1"},
        {kClapPresetLocationFile, nullptr, "1"},    {7, nullptr, "1"},
    };
    EventList events;
    // Away from the default of 90, so a refused load that fell back to the defaults would show.
    events.add(0, 4, 170.0);
    instance.params->flush(instance.plugin, events.list(), nullptr);
    // Read back and not assumed, since the stored value may be rounded from the one sent.
    const std::vector<double> before = valuesOf(instance);
    for (const Bad& b : kBad) {
        SCOPED_TRACE(testing::Message() << b.kind << " " << (b.location ? b.location : "(null)") << " "
                                        << (b.key ? b.key : "(null)"));
        EXPECT_FALSE(instance.presetLoad->fromLocation(instance.plugin, b.kind, b.location, b.key));
        EXPECT_EQ(valuesOf(instance), before);
    }
    // Looked at once after the loop, as the host's lists gather over all the cases. The flush
    // above must not have caused a rescan either.
    EXPECT_TRUE(instance.host.rescans.empty());
    EXPECT_TRUE(instance.host.presetsLoaded.empty());
}

}  // namespace
