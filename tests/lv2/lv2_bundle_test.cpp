// The bundle as hosts see it through lilv: the plug-in, its ports in their
// units, its UI and its presets, each preset value read back and through the
// port to the factory program's bits.
#include <gtest/gtest.h>
#include <lilv/lilv.h>
#include <lv2/atom/atom.h>
#include <lv2/core/lv2.h>
#include <lv2/options/options.h>
#include <lv2/port-groups/port-groups.h>
#include <lv2/presets/presets.h>
#include <lv2/ui/ui.h>
#include <lv2/units/units.h>
#include <lv2/urid/urid.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/parameter_units.h"
#include "engine/wideon_program.h"
#include "lv2/port_layout.h"
#include "lv2_paths.h"

namespace {

// The URID map a host hands lilv to read presets.
class UridMap {
public:
    // The returned struct's handle points back at this object, so the object has to outlive every
    // lilv call that is given the feature.
    LV2_URID_Map* feature() { return &map; }
    // Ids start at 1, so id n is `uris[n - 1]`. 0, which LV2 reserves for no URID, and ids past
    // the end give an empty string instead of reading outside the list.
    std::string unmap(LV2_URID id) const { return id > 0 && id <= uris.size() ? uris[id - 1] : ""; }

private:
    // LV2 requires the same id for the same URI for as long as the map lives. The list only grows
    // at its end, so an id once given stays valid: the first URI gets 1, the next new one 2, and
    // asking for the first again finds index 0 and returns 1.
    static LV2_URID mapUri(LV2_URID_Map_Handle handle, const char* uri) {
        auto& uris = static_cast<UridMap*>(handle)->uris;
        for (size_t i = 0; i < uris.size(); ++i)
            if (uris[i] == uri) return static_cast<LV2_URID>(i + 1);
        uris.push_back(uri);
        return static_cast<LV2_URID>(uris.size());
    }
    std::vector<std::string> uris;
    // The handle is this very object. A copied UridMap would still add its URIs to the original's
    // list, so pass it by pointer or reference.
    LV2_URID_Map map{this, mapUri};
};

// Builds a fresh lilv world for each test, loaded only from the test search path, and looks the
// plug-in up in it by URI. What the tests read from `plugin` belongs to that world unless the lilv
// getter hands out a new node or collection, which the test then frees itself.
class Lv2Bundle : public testing::Test {
protected:
    void SetUp() override {
        world = lilv_world_new();
        LilvNode* path = lilv_new_string(world, lv2test::searchPath().c_str());
        // Has to come before lilv_world_load_all, which is when the path is searched; otherwise
        // the bundles installed on the machine would be found instead. lilv keeps its own copy of
        // the value, so the node can go at once.
        lilv_world_set_option(world, LILV_OPTION_LV2_PATH, path);
        lilv_node_free(path);
        lilv_world_load_all(world);
        LilvNode* uri = node(kPluginUri);
        plugin = lilv_plugins_get_by_uri(lilv_world_get_all_plugins(world), uri);
        // A fatal failure here makes gtest skip the test body, so the tests can use `plugin`
        // without a null check. TearDown still runs.
        ASSERT_NE(plugin, nullptr) << "no " << kPluginUri << " in " << lv2test::searchPath();
    }
    void TearDown() override {
        // Nodes go before the world, because freeing a node still uses the world it was made in.
        for (LilvNode* n : nodes) lilv_node_free(n);
        lilv_world_free(world);
    }
    // A URI node freed with the world.
    LilvNode* node(const char* uri) { return nodes.emplace_back(lilv_new_uri(world, uri)); }

    LilvWorld* world = nullptr;
    // Borrowed from the world's plug-in list and never freed here.
    const LilvPlugin* plugin = nullptr;
    std::vector<LilvNode*> nodes;
};

TEST_F(Lv2Bundle, PluginClassNameAndFeatures) {
    EXPECT_STREQ(lilv_node_as_uri(lilv_plugin_class_get_uri(lilv_plugin_get_class(plugin))), LV2_CORE__SpatialPlugin);
    // The name and author getters return new nodes that the caller frees, while the plug-in class
    // and its URI above are borrowed.
    LilvNode* name = lilv_plugin_get_name(plugin);
    EXPECT_STREQ(lilv_node_as_string(name), "wideon (Optimized)");
    lilv_node_free(name);
    LilvNode* author = lilv_plugin_get_author_name(plugin);
    ASSERT_NE(author, nullptr);
    EXPECT_STREQ(lilv_node_as_string(author), "Tessel studio");
    lilv_node_free(author);

    LilvNodes* required = lilv_plugin_get_required_features(plugin);
    // With no required feature, a host that offers none can still load the plug-in.
    EXPECT_EQ(lilv_nodes_size(required), 0u);
    lilv_nodes_free(required);
    EXPECT_TRUE(lilv_plugin_has_feature(plugin, node(LV2_CORE__hardRTCapable)));
    // Leaving inPlaceBroken out promises hosts that they may pass one buffer as both input and
    // output.
    EXPECT_FALSE(lilv_plugin_has_feature(plugin, node(LV2_CORE__inPlaceBroken)));

    // 2.0: the ports in units, a stable version (0.x promised nothing).
    for (const auto& [property, wanted] :
         {std::pair{LV2_CORE__minorVersion, 2}, std::pair{LV2_CORE__microVersion, 0}}) {
        // The null object is the wildcard: this asks for the value of `property` on the plug-in,
        // as a new node to free.
        LilvNode* version = lilv_world_get(world, node(kPluginUri), node(property), nullptr);
        ASSERT_NE(version, nullptr) << property;
        EXPECT_EQ(lilv_node_as_int(version), wanted) << property;
        lilv_node_free(version);
    }
}

// What a host shows for each control: the quantity of the value text, and
// labelled points only where they name what a position does (swap and pan):
// the levels and the field are continuous quantities, which hosts such as
// GStreamer's would offer as a choice of their points alone.
struct ControlCase {
    const char* unit;  // null for none
    float minimum, maximum;
    // In ascending order, since the test sorts what it reads before comparing. Empty means that
    // the port must have no scale points.
    std::vector<float> points;
};
// Rows are in parameter index order, because the test picks its row with kControlCases[index].
const ControlCase kControlCases[] = {
    {nullptr, 0.0f, 1.0f, {0.0f, 0.5f, 1.0f}},  // swap
    {LV2_UNITS__coef, 0.0f, 2.0f, {}},          // mid gain
    {LV2_UNITS__coef, 0.0f, 2.0f, {}},          // side gain
    {nullptr, 0.0f, 1.0f, {0.0f, 0.5f, 1.0f}},  // pan
    {LV2_UNITS__degree, 45.0f, 180.0f, {}},     // pan field
    {LV2_UNITS__coef, 0.0f, 2.0f, {}},          // output level
};
// The array takes its size from its rows, so a parameter added without a row stops the build
// rather than reading past the end.
static_assert(std::size(kControlCases) == kNumParams);

TEST_F(Lv2Bundle, SixControlsInTheirUnitsWithTheInitDefaultsThenFourAudioPorts) {
    ASSERT_EQ(lilv_plugin_get_num_ports(plugin), static_cast<uint32_t>(kNumPorts));
    // lilv fills one entry per port, audio ports included, so the arrays need kNumPorts entries
    // and are indexed by port, not by parameter.
    std::vector<float> minimum(kNumPorts), maximum(kNumPorts), defaults(kNumPorts);
    lilv_plugin_get_port_ranges_float(plugin, minimum.data(), maximum.data(), defaults.data());
    WideonProgram init;
    init.restoreFactory(0);
    LilvNode* input = node(LV2_CORE__InputPort);
    LilvNode* output = node(LV2_CORE__OutputPort);
    LilvNode* control = node(LV2_CORE__ControlPort);
    LilvNode* audio = node(LV2_CORE__AudioPort);
    LilvNode* unit = node(LV2_UNITS__unit);
    for (int32_t index = 0; index < kNumParams; ++index) {
        SCOPED_TRACE(index);
        const ControlCase& c = kControlCases[index];
        const uint32_t i = controlPort(index);
        const LilvPort* port = lilv_plugin_get_port_by_index(plugin, i);
        EXPECT_TRUE(lilv_port_is_a(plugin, port, input));
        EXPECT_TRUE(lilv_port_is_a(plugin, port, control));
        EXPECT_EQ(minimum[i], c.minimum);
        EXPECT_EQ(maximum[i], c.maximum);
        // The default is the Init program's quantity, and through the port
        // the VST parameter's very value.
        EXPECT_EQ(std::bit_cast<uint32_t>(defaults[i]), std::bit_cast<uint32_t>(unitValue(index, init.value(index))));
        EXPECT_EQ(std::bit_cast<uint32_t>(normalisedValue(index, defaults[i])),
                  std::bit_cast<uint32_t>(init.value(index)));
        LilvNodes* units = lilv_port_get_value(plugin, port, unit);
        if (c.unit) {
            ASSERT_EQ(lilv_nodes_size(units), 1u);
            EXPECT_STREQ(lilv_node_as_uri(lilv_nodes_get_first(units)), c.unit);
        } else {
            EXPECT_EQ(lilv_nodes_size(units), 0u);
        }
        lilv_nodes_free(units);
        LilvScalePoints* points = lilv_port_get_scale_points(plugin, port);
        std::vector<float> values;
        LILV_FOREACH(scale_points, it, points)
        values.push_back(lilv_node_as_float(lilv_scale_point_get_value(lilv_scale_points_get(points, it))));
        // The points come in no promised order, so they are sorted to match the table.
        std::sort(values.begin(), values.end());
        EXPECT_EQ(values, c.points);
        // A port whose points are all whole numbers reads as a fixed choice
        // among them in some hosts: only an enumeration may have such points.
        const bool wholeNumbers =
            !values.empty() && std::all_of(values.begin(), values.end(), [](float v) { return v == std::floor(v); });
        // Swap and pan pass without the enumeration property because 0.5 is not whole: floor(0.5)
        // is 0. The test for an empty list is needed since all_of is true of no values.
        EXPECT_FALSE(wholeNumbers && !lilv_port_has_property(plugin, port, node(LV2_CORE__enumeration)));
        lilv_scale_points_free(points);
    }
    // A plain number beside the comparison with unitValue above, which would still pass if
    // unitValue and the bundle drifted together.
    EXPECT_EQ(defaults[controlPort(kPanField)], 90.0f);
    for (uint32_t i = kInLeft; i < kInLeft + kNumAudioPorts; ++i) {
        SCOPED_TRACE(i);
        const LilvPort* port = lilv_plugin_get_port_by_index(plugin, i);
        EXPECT_TRUE(lilv_port_is_a(plugin, port, audio));
        // The inputs come before the outputs, so a port below kOutLeft is an input.
        EXPECT_TRUE(lilv_port_is_a(plugin, port, i < kOutLeft ? input : output));
    }
}

// Hosts keep connections and saved sessions by port index: each port keeps
// the index it has had since the first release, whatever is added later.
struct PortCase {
    uint32_t index;
    const char* symbol;
};
// Literal numbers and not the constants of port_layout.h, so that renumbering those constants
// together with the bundle still fails. A new port adds a row; existing rows stay as they are.
constexpr PortCase kPortCases[] = {
    {0, "swap"},      {1, "mid_gain"}, {2, "side_gain"}, {3, "pan"},      {4, "pan_field"},
    {5, "out_level"}, {6, "in_left"},  {7, "in_right"},  {8, "out_left"}, {9, "out_right"},
};

TEST_F(Lv2Bundle, EveryPortKeepsItsIndex) {
    for (const PortCase& c : kPortCases) {
        SCOPED_TRACE(c.symbol);
        const LilvPort* port = lilv_plugin_get_port_by_index(plugin, c.index);
        ASSERT_NE(port, nullptr);
        EXPECT_STREQ(lilv_node_as_string(lilv_port_get_symbol(plugin, port)), c.symbol);
    }
}

// Hosts route channels by designation within the stereo groups.
struct AudioCase {
    uint32_t index;
    const char* symbol;
    const char* designation;
    const char* group;
};
const AudioCase kAudioCases[] = {
    {kInLeft, "in_left", LV2_PORT_GROUPS__left, "urn:tessel-studio:wideon#in"},
    {kInRight, "in_right", LV2_PORT_GROUPS__right, "urn:tessel-studio:wideon#in"},
    {kOutLeft, "out_left", LV2_PORT_GROUPS__left, "urn:tessel-studio:wideon#out"},
    {kOutRight, "out_right", LV2_PORT_GROUPS__right, "urn:tessel-studio:wideon#out"},
};

TEST_F(Lv2Bundle, EachAudioPortHasItsChannelAndGroup) {
    LilvNode* designation = node(LV2_CORE__designation);
    LilvNode* group = node(LV2_PORT_GROUPS__group);
    for (const AudioCase& c : kAudioCases) {
        SCOPED_TRACE(c.symbol);
        const LilvPort* port = lilv_plugin_get_port_by_index(plugin, c.index);
        ASSERT_NE(port, nullptr);
        EXPECT_STREQ(lilv_node_as_string(lilv_port_get_symbol(plugin, port)), c.symbol);
        for (const auto& [property, wanted] : {std::pair{designation, c.designation}, std::pair{group, c.group}}) {
            LilvNodes* values = lilv_port_get_value(plugin, port, property);
            // Exactly one value: a second designation or group would leave the choice to the host.
            ASSERT_EQ(lilv_nodes_size(values), 1u) << wanted;
            EXPECT_STREQ(lilv_node_as_uri(lilv_nodes_get_first(values)), wanted);
            lilv_nodes_free(values);
        }
    }
    for (const char* groupUri : {"urn:tessel-studio:wideon#in", "urn:tessel-studio:wideon#out"}) {
        LilvNode* g = node(groupUri);
        EXPECT_TRUE(lilv_world_ask(world, g, node(LILV_NS_RDF "type"), node(LV2_PORT_GROUPS__StereoGroup))) << groupUri;
    }
}

TEST_F(Lv2Bundle, TheX11Ui) {
    LilvUIs* uis = lilv_plugin_get_uis(plugin);
    ASSERT_EQ(lilv_uis_size(uis), 1u);
    const LilvUI* ui = lilv_uis_get(uis, lilv_uis_begin(uis));
    // Two checks tie the URI down: the bundle agrees with kUiUri, and kUiUri agrees with the
    // literal below, so changing both together is caught too.
    EXPECT_STREQ(lilv_node_as_uri(lilv_ui_get_uri(ui)), kUiUri);
    // Hosts keep it in their sessions: it never changes.
    EXPECT_STREQ(kUiUri, "urn:tessel-studio:wideon#ui");
    EXPECT_TRUE(lilv_ui_is_a(ui, node(LV2_UI__X11UI)));
    // What a host reads before it offers a scale: the UI takes ui:scaleFactor
    // among its options, at instantiate (the options and URID map features)
    // and later through the options interface.
    const LilvNode* uri = lilv_ui_get_uri(ui);
    EXPECT_TRUE(lilv_world_ask(world, uri, node(LV2_OPTIONS__supportedOption), node(LV2_UI__scaleFactor)));
    EXPECT_TRUE(lilv_world_ask(world, uri, node(LV2_CORE__extensionData), node(LV2_OPTIONS__interface)));
    EXPECT_TRUE(lilv_world_ask(world, uri, node(LV2_CORE__extensionData), node(LV2_UI__idleInterface)));
    // These must be optional and not required, so a host lacking one of them can still open the
    // UI.
    for (const char* feature : {LV2_OPTIONS__options, LV2_URID__map, LV2_UI__resize, LV2_UI__touch}) {
        EXPECT_TRUE(lilv_world_ask(world, uri, node(LV2_CORE__optionalFeature), node(feature))) << feature;
        EXPECT_FALSE(lilv_world_ask(world, uri, node(LV2_CORE__requiredFeature), node(feature))) << feature;
    }
    // Freed last, because `ui` and `uri` are borrowed from this collection.
    lilv_uis_free(uis);
}

struct PresetValues {
    std::map<std::string, float> bySymbol;
    bool allFloats = true;
    // Must be the map given to lilv when the state was read, since type ids mean nothing in
    // another map.
    const UridMap* map = nullptr;
};

// lilv calls this once for each port value in a state. Size and type are checked before the value
// is read as a float; anything else clears allFloats and is left out of bySymbol, so the test
// fails on it later.
void collectValue(const char* symbol, void* data, const void* value, uint32_t size, uint32_t type) {
    auto* values = static_cast<PresetValues*>(data);
    if (size != sizeof(float) || values->map->unmap(type) != LV2_ATOM__Float) {
        values->allFloats = false;
        return;
    }
    values->bySymbol[symbol] = *static_cast<const float*>(value);
}

TEST_F(Lv2Bundle, FourPresetsHoldTheFactoryProgramsToTheBit) {
    LilvNodes* presets = lilv_plugin_get_related(plugin, node(LV2_PRESETS__Preset));
    ASSERT_EQ(lilv_nodes_size(presets), static_cast<unsigned>(kNumPrograms));
    UridMap map;
    std::map<std::string, PresetValues> byLabel;
    LILV_FOREACH(nodes, it, presets) {
        const LilvNode* preset = lilv_nodes_get(presets, it);
        // A preset's own data may sit in a file that the bundle only refers to, so it is loaded
        // before the state is built from it.
        lilv_world_load_resource(world, preset);
        LilvState* state = lilv_state_new_from_world(world, map.feature(), preset);
        ASSERT_NE(state, nullptr);
        PresetValues values;
        values.map = &map;
        lilv_state_emit_port_values(state, collectValue, &values);
        // The label belongs to the state, so it is copied into the key before the state is freed.
        // Presets sharing a label would end up as one entry.
        byLabel[lilv_state_get_label(state)] = values;
        lilv_state_free(state);
    }
    lilv_nodes_free(presets);

    for (int32_t k = 0; k < kNumPrograms; ++k) {
        WideonProgram program;
        program.restoreFactory(k);
        char name[kProgramNameSize];
        program.copyName(name);
        SCOPED_TRACE(name);
        // Checked before the lookup below, because operator[] would quietly insert an empty entry
        // for a missing name.
        ASSERT_EQ(byLabel.count(name), 1u);
        const PresetValues& values = byLabel[name];
        EXPECT_TRUE(values.allFloats);
        // Together with the lookup of each control's symbol below, this leaves no room for a
        // missing value or an extra one.
        ASSERT_EQ(values.bySymbol.size(), static_cast<size_t>(kNumParams));
        for (int32_t i = 0; i < kNumParams; ++i) {
            const LilvPort* port = lilv_plugin_get_port_by_index(plugin, controlPort(i));
            const std::string symbol = lilv_node_as_string(lilv_port_get_symbol(plugin, port));
            ASSERT_EQ(values.bySymbol.count(symbol), 1u) << symbol;
            const float quantity = values.bySymbol.at(symbol);
            EXPECT_EQ(std::bit_cast<uint32_t>(quantity), std::bit_cast<uint32_t>(unitValue(i, program.value(i))))
                << symbol;
            // The way back: the quantity stored in the preset, sent through the port's conversion,
            // has to give the factory program's exact value, or the preset would sound slightly
            // different from the program.
            EXPECT_EQ(std::bit_cast<uint32_t>(normalisedValue(i, quantity)), std::bit_cast<uint32_t>(program.value(i)))
                << symbol;
        }
    }
}

}  // namespace
