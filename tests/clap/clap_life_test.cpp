// The whole life of the CLAP plug-in as a host drives it: entry, factory,
// descriptor, instance, ports, parameters, activation and the end.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "clap/plugin_descriptor.h"
#include "engine/parameter_texts.h"
#include "engine/product_names.h"
#include "tests/clap/clap_test_host.h"

namespace {

TEST(ClapEntry, CountsInitAndDeinit) {
    ClapModule module;  // one init
    const ClapPluginEntry& entry = module.entry();
    EXPECT_GE(entry.clapVersion.major, 1u);
    EXPECT_NE(entry.getFactory(kClapPluginFactoryId), nullptr);
    EXPECT_EQ(entry.getFactory("clap.no-such-factory"), nullptr);
    EXPECT_EQ(entry.getFactory(nullptr), nullptr);
    ASSERT_TRUE(entry.init(WIDEON_CLAP_PATH));
    entry.deinit();
    // Still one init open: the factory stays.
    EXPECT_NE(entry.getFactory(kClapPluginFactoryId), nullptr);
    entry.deinit();
    EXPECT_EQ(entry.getFactory(kClapPluginFactoryId), nullptr);
    // A deinit too many changes nothing; the module's own deinit is balanced by this init.
    entry.deinit();
    ASSERT_TRUE(entry.init(WIDEON_CLAP_PATH));
    EXPECT_NE(entry.getFactory(kClapPluginFactoryId), nullptr);
}

TEST(ClapEntry, FactoryDescribesOnePluginFromTheEngineTables) {
    ClapModule module;
    const ClapPluginFactory& factory = module.factory();
    ASSERT_EQ(factory.getPluginCount(&factory), 1u);
    EXPECT_EQ(factory.getPluginDescriptor(&factory, 1), nullptr);
    const ClapPluginDescriptor* d = factory.getPluginDescriptor(&factory, 0);
    ASSERT_NE(d, nullptr);
    EXPECT_GE(d->clapVersion.major, 1u);
    EXPECT_STREQ(d->id, "studio.tessel.wideon");
    EXPECT_STREQ(d->name, kEffectName);
    EXPECT_STREQ(d->vendor, kVendor);
    EXPECT_STREQ(d->version, WIDEON_PROJECT_VERSION);
    for (const char* text : {d->url, d->manualUrl, d->supportUrl, d->description}) EXPECT_NE(text, nullptr);
    std::vector<std::string> features;
    for (const char* const* f = d->features; *f; ++f) features.push_back(*f);
    EXPECT_EQ(features, (std::vector<std::string>{"audio-effect", "stereo", "utility"}));
}

// What a CLAP host shows of the plug-in, word for word: the texts of the
// product's one table reach the descriptor unchanged.
TEST(ClapEntry, DescriptorShowsTheProductsOwnTexts) {
    ClapModule module;
    const ClapPluginFactory& factory = module.factory();
    const ClapPluginDescriptor* d = factory.getPluginDescriptor(&factory, 0);
    ASSERT_NE(d, nullptr);
    EXPECT_STREQ(d->name, "wideon (Optimized)");
    EXPECT_STREQ(d->vendor, "Tessel studio");
}

TEST(ClapEntry, CreatesOnlyItsOwnIdForAHost) {
    ClapModule module;
    const ClapPluginFactory& factory = module.factory();
    EXPECT_EQ(factory.createPlugin(&factory, testHostRecord(), "studio.tessel.other"), nullptr);
    EXPECT_EQ(factory.createPlugin(&factory, testHostRecord(), nullptr), nullptr);
    EXPECT_EQ(factory.createPlugin(&factory, nullptr, kClapPluginId), nullptr);
    const ClapPlugin* plugin = factory.createPlugin(&factory, testHostRecord(), kClapPluginId);
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(plugin->desc, factory.getPluginDescriptor(&factory, 0));
    EXPECT_TRUE(plugin->init(plugin));
    EXPECT_EQ(plugin->getExtension(plugin, "clap.no-such-extension"), nullptr);
    plugin->destroy(plugin);
}

TEST(ClapInstanceLife, OneStereoMainPortEachWayInPlace) {
    ClapModule module;
    ClapInstance instance(module);
    for (bool isInput : {true, false}) {
        SCOPED_TRACE(isInput);
        ASSERT_EQ(instance.ports->count(instance.plugin, isInput), 1u);
        ClapAudioPortInfo info;
        std::memset(&info, 0x5a, sizeof info);
        ASSERT_TRUE(instance.ports->get(instance.plugin, 0, isInput, &info));
        EXPECT_EQ(info.id, 0u);
        EXPECT_EQ(info.flags, kClapAudioPortIsMain);
        EXPECT_EQ(info.channelCount, 2u);
        EXPECT_STREQ(info.portType, "stereo");
        EXPECT_EQ(info.inPlacePair, 0u);
        EXPECT_NE(std::memchr(info.name, 0, sizeof info.name), nullptr);
        EXPECT_STREQ(info.name, isInput ? "Stereo In" : "Stereo Out");
        EXPECT_FALSE(instance.ports->get(instance.plugin, 1, isInput, &info));
    }
}

struct ParamCase {
    const char* name;
    double min, max, init;
};

// The units of the LV2 ports: factors for the gains and the level, degrees
// for the field; Init as the defaults.
constexpr ParamCase kParamCases[] = {
    {"SWAP", 0.0, 1.0, 0.0}, {"Mid Gain", 0.0, 2.0, 1.0},     {"SideGain", 0.0, 2.0, 1.0},
    {"Pan", 0.0, 1.0, 0.5},  {"PanField", 45.0, 180.0, 90.0}, {"OutLevel", 0.0, 2.0, 1.0},
};

TEST(ClapInstanceLife, SixAutomatableParametersInTheLv2Units) {
    ClapModule module;
    ClapInstance instance(module);
    ASSERT_EQ(instance.params->count(instance.plugin), std::size(kParamCases));
    for (uint32_t i = 0; i < std::size(kParamCases); ++i) {
        SCOPED_TRACE(i);
        const ParamCase& c = kParamCases[i];
        ClapParamInfo info;
        std::memset(&info, 0x5a, sizeof info);
        ASSERT_TRUE(instance.params->getInfo(instance.plugin, i, &info));
        EXPECT_EQ(info.id, i);
        EXPECT_EQ(info.flags, kClapParamIsAutomatable);
        EXPECT_EQ(info.cookie, nullptr);
        EXPECT_STREQ(info.name, c.name);
        EXPECT_STREQ(info.module, "");
        EXPECT_EQ(info.minValue, c.min);
        EXPECT_EQ(info.maxValue, c.max);
        // 90 degrees from the stored 1/3 is exact in single precision.
        EXPECT_EQ(info.defaultValue, c.init);
        EXPECT_EQ(instance.value(i), c.init);
    }
    ClapParamInfo info;
    EXPECT_FALSE(instance.params->getInfo(instance.plugin, 6, &info));
    double v = 0.0;
    EXPECT_FALSE(instance.params->getValue(instance.plugin, 6, &v));
}

TEST(ClapInstanceLife, ActivateProcessDeactivateDestroy) {
    ClapModule module;
    {
        ClapInstance instance(module);
        instance.activate();
        StereoBlock block(64);
        EXPECT_EQ(block.process(instance, EventList()), kClapProcessContinueIfNotQuiet);
        instance.plugin->reset(instance.plugin);
        instance.deactivate();
        // Again, as hosts do after a change of sample rate.
        instance.activate();
        EXPECT_EQ(block.process(instance, EventList()), kClapProcessContinueIfNotQuiet);
    }
    // The instance is gone; a new one starts from Init.
    ClapInstance again(module);
    EXPECT_EQ(again.value(4), 90.0);
}

}  // namespace
