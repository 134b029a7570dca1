// The generated description read back through lilv agrees with the declaration table, the port table and
// the version the module is built with.
#include "lv2_test_host.h"

#include "lv2/lv2_ports.h"

#include "product/cc_lissor_params.h"

#include <gtest/gtest.h>
#include <lv2/atom/atom.h>
#include <lv2/core/lv2.h>
#include <lv2/midi/midi.h>
#include <lv2/resize-port/resize-port.h>
#include <lv2/time/time.h>
#include <lv2/ui/ui.h>

#include <string>

namespace
{

using namespace qeb::cc_lissor;
using kiv::lv2test::Lv2World;

// Narrows titleLength units to one char each, without looking for a terminator. A title with a
// character past ASCII would come out as wrong bytes, and the comparison with the port's name
// would fail.
std::string utf8(const kiv::ParamSpec& param)
{
    std::string out;
    for (uint64_t i = 0; i < param.titleLength; ++i)
        out += static_cast<char>(param.title[i]); // the titles are ASCII
    return out;
}

// Loads the world for each test and owns the URI nodes the tests make inline as arguments, so that
// a test can write uri(...) in a call without leaking or freeing it.
class Lv2Description : public testing::Test
{
protected:
    // The pointer returned stays owned by the nodes vector; a caller must not free it.
    LilvNode* uri(const char* text) { return nodes.emplace_back(lilv_new_uri(world.world(), text)); }
    // The body of a destructor runs before the members are destroyed, so the nodes are freed while
    // the world they were made in still exists.
    ~Lv2Description() override
    {
        for (LilvNode* n : nodes)
            lilv_node_free(n);
    }
    // The one value of a property, as text; empty when absent.
    std::string value(const LilvNode* subject, const char* property)
    {
        // The null object is the wildcard of the query. The node returned belongs to the caller,
        // so its text is copied before the node is freed.
        LilvNode* v = lilv_world_get(world.world(), subject, uri(property), nullptr);
        const std::string text = v != nullptr ? lilv_node_as_string(v) : "";
        lilv_node_free(v);
        return text;
    }

    Lv2World world;
    std::vector<LilvNode*> nodes;
};

TEST_F(Lv2Description, NamesTheMakerTheClassAndTheVersion)
{
    const LilvPlugin* plugin = world.plugin();
    ASSERT_NE(nullptr, plugin);
    // The name and author nodes are the caller's to free, while the plug-in's URI below is
    // borrowed from the plug-in and must not be freed.
    LilvNode* name = lilv_plugin_get_name(plugin);
    EXPECT_STREQ("CC Lissor", lilv_node_as_string(name));
    lilv_node_free(name);
    LilvNode* author = lilv_plugin_get_author_name(plugin);
    ASSERT_NE(nullptr, author);
    EXPECT_STREQ("qeb", lilv_node_as_string(author));
    lilv_node_free(author);
    const LilvNode* self = lilv_plugin_get_uri(plugin);
    EXPECT_TRUE(lilv_world_ask(world.world(), self, uri("http://www.w3.org/1999/02/22-rdf-syntax-ns#type"),
                               uri(LV2_CORE_PREFIX "MIDIPlugin")));
    EXPECT_EQ("http://spdx.org/licenses/GPL-3.0-or-later",
              value(self, "http://usefulinc.com/ns/doap#license"));
    // The version macros come from the build and the description is generated, so a description
    // left over from another version fails here.
    EXPECT_EQ(std::to_string(KIV_VERSION_MINOR), value(self, LV2_CORE__minorVersion));
    EXPECT_EQ(std::to_string(KIV_VERSION_PATCH), value(self, LV2_CORE__microVersion));
    EXPECT_EQ(lv2::kPortCount, lilv_plugin_get_num_ports(plugin));
    LilvNodes* required = lilv_plugin_get_required_features(plugin);
    // The size and the membership together say that urid:map is the one feature a host must offer;
    // adding another required feature would shut out hosts that lack it.
    EXPECT_EQ(1u, lilv_nodes_size(required));
    EXPECT_TRUE(lilv_nodes_contains(required, uri("http://lv2plug.in/ns/ext/urid#map")));
    lilv_nodes_free(required);
    EXPECT_TRUE(lilv_plugin_has_extension_data(plugin, uri("http://lv2plug.in/ns/ext/state#interface")));
}

TEST_F(Lv2Description, TheMidiPortsAreSequencesOfMidiWithTheTimeOnTheInput)
{
    const LilvPlugin* plugin = world.plugin();
    ASSERT_NE(nullptr, plugin);
    const LilvPort* in = lilv_plugin_get_port_by_index(plugin, lv2::kMidiInPort);
    const LilvPort* out = lilv_plugin_get_port_by_index(plugin, lv2::kMidiOutPort);
    EXPECT_TRUE(lilv_port_is_a(plugin, in, uri(LV2_ATOM__AtomPort)));
    EXPECT_TRUE(lilv_port_is_a(plugin, in, uri(LV2_CORE__InputPort)));
    EXPECT_TRUE(lilv_port_is_a(plugin, out, uri(LV2_CORE__OutputPort)));
    EXPECT_TRUE(lilv_port_supports_event(plugin, in, uri(LV2_MIDI__MidiEvent)));
    EXPECT_TRUE(lilv_port_supports_event(plugin, in, uri(LV2_TIME__Position)));
    EXPECT_TRUE(lilv_port_supports_event(plugin, out, uri(LV2_MIDI__MidiEvent)));
    // Looks up the input port designated as control, which is where a host sends messages meant
    // for the plug-in as a whole. Comparing pointers works because lilv hands out its own port
    // object both times.
    EXPECT_EQ(in,
              lilv_plugin_get_port_by_designation(plugin, uri(LV2_CORE__InputPort), uri(LV2_CORE__control)));
    LilvNodes* size = lilv_port_get_value(plugin, out, uri(LV2_RESIZE_PORT__minimumSize));
    // A fatal check, since the first value is read next and there would be none in an empty
    // collection.
    ASSERT_EQ(1u, lilv_nodes_size(size));
    EXPECT_EQ(static_cast<int>(lv2::kMidiOutMinimumSize), lilv_node_as_int(lilv_nodes_get_first(size)));
    lilv_nodes_free(size);
    for (uint32_t p = 0; p < lv2::kPortCount; ++p)
        EXPECT_FALSE(
            lilv_port_is_a(plugin, lilv_plugin_get_port_by_index(plugin, p), uri(LV2_CORE__AudioPort)));
}

TEST_F(Lv2Description, EachParameterIsAControlPortAsDeclared)
{
    const LilvPlugin* plugin = world.plugin();
    ASSERT_NE(nullptr, plugin);
    // Table index i is port kFirstControlPort + i, so the order of the table is the order of the
    // ports. A parameter inserted in the middle moves the ports after it.
    for (size_t i = 0; i < kParamCount; ++i)
    {
        const kiv::ParamSpec& param = kParamTable[i];
        SCOPED_TRACE(utf8(param));
        const LilvPort* port =
            lilv_plugin_get_port_by_index(plugin, lv2::kFirstControlPort + static_cast<uint32_t>(i));
        ASSERT_NE(nullptr, port);
        EXPECT_TRUE(lilv_port_is_a(plugin, port, uri(LV2_CORE__ControlPort)));
        EXPECT_TRUE(lilv_port_is_a(plugin, port, uri(LV2_CORE__InputPort)));
        LilvNode* name = lilv_port_get_name(plugin, port);
        EXPECT_EQ(utf8(param), lilv_node_as_string(name));
        lilv_node_free(name);
        // The symbol is borrowed from the port and isn't freed, unlike the name above.
        EXPECT_STREQ(lv2::controlPort(i).symbol, lilv_node_as_string(lilv_port_get_symbol(plugin, port)));
        LilvNode *def = nullptr, *min = nullptr, *max = nullptr;
        lilv_port_get_range(plugin, port, &def, &min, &max);
        // The description's value is read as a float and widened, and may differ by just a few
        // units in the last place of a double. A bound such as 0.5 survives that; a double 0.1
        // would not equal 0.1f.
        EXPECT_DOUBLE_EQ(param.defaultValue, lilv_node_as_float(def));
        EXPECT_DOUBLE_EQ(param.minValue, lilv_node_as_float(min));
        EXPECT_DOUBLE_EQ(param.maxValue, lilv_node_as_float(max));
        lilv_node_free(def);
        lilv_node_free(min);
        lilv_node_free(max);
        // Comparing two booleans checks both directions: a step of 1 needs the integer property,
        // and another step must not have it.
        EXPECT_EQ(param.stepSize == 1.0, lilv_port_has_property(plugin, port, uri(LV2_CORE__integer)));
        const bool picker = param.kind == kiv::ParamKind::CcNumber;
        EXPECT_EQ(picker, lilv_port_has_property(plugin, port, uri(LV2_CORE__enumeration)));
        LilvScalePoints* points = lilv_port_get_scale_points(plugin, port);
        // A controller picker lists one scale point for each controller number, 0 to 127, hence
        // 128. A port without points may give a null collection, which counts as zero.
        EXPECT_EQ(picker ? 128u : 0u, points != nullptr ? lilv_scale_points_size(points) : 0u);
        lilv_scale_points_free(points);
        LilvNodes* units =
            lilv_port_get_value(plugin, port, uri("http://lv2plug.in/ns/extensions/units#unit"));
        // No unit and more than one unit both read as an empty string, so a port that declares a
        // unit fails unless the description gives exactly one.
        const std::string unit = units != nullptr && lilv_nodes_size(units) == 1
                                     ? lilv_node_as_uri(lilv_nodes_get_first(units))
                                     : "";
        lilv_nodes_free(units);
        // A null unitUri in the port table means no unit and is compared as the empty string.
        EXPECT_EQ(lv2::controlPort(i).unitUri != nullptr ? lv2::controlPort(i).unitUri : "", unit);
    }
}

TEST_F(Lv2Description, TheUiIsAnX11UiWithIdleCallsAndFloatPortNotifications)
{
    const LilvPlugin* plugin = world.plugin();
    ASSERT_NE(nullptr, plugin);
    LilvUIs* uis = lilv_plugin_get_uis(plugin);
    ASSERT_EQ(1u, lilv_uis_size(uis));
    // The UI and the URIs taken from it belong to the uis collection, which is therefore freed
    // after the last use of them.
    const LilvUI* ui = lilv_uis_get(uis, lilv_uis_begin(uis));
    EXPECT_STREQ(lv2::kUiUri, lilv_node_as_uri(lilv_ui_get_uri(ui)));
    EXPECT_TRUE(lilv_ui_is_a(ui, uri(LV2_UI__X11UI)));
    // The UI must name the plug-in's own binary: one module carries both descriptors.
    EXPECT_STREQ(lilv_node_as_uri(lilv_plugin_get_library_uri(plugin)),
                 lilv_node_as_uri(lilv_ui_get_binary_uri(ui)));
    const LilvNode* self = lilv_ui_get_uri(ui);
    // The null object matches every notification the UI declares. The count must equal the number
    // of control ports, so a control port added without its notification fails here.
    LilvNodes* notifications =
        lilv_world_find_nodes(world.world(), self, uri(LV2_UI__portNotification), nullptr);
    EXPECT_EQ(lv2::kControlPortCount, lilv_nodes_size(notifications));
    lilv_nodes_free(notifications);
    LilvNodes* extension = lilv_world_find_nodes(world.world(), self, uri(LV2_CORE__extensionData), nullptr);
    EXPECT_TRUE(lilv_nodes_contains(extension, uri(LV2_UI__idleInterface)));
    lilv_nodes_free(extension);
    lilv_uis_free(uis);
}

} // namespace
