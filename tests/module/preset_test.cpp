// Preset files with the built bundle: what one instance saves another takes back whole, and a preset the
// plug-in refuses, or one of another plug-in, leaves its values as they were, seen through its interfaces.
#include "hosting/memory_stream.h"
#include "hosting/parameter_values.h"
#include "hosting/plugin_instance.h"
#include "hosting/plugin_module.h"
#include "hosting/plugin_preset.h"
#include "hosting/preset_file.h"
#include "hosting/utf8_path.h"
#include "module_under_test.h"
#include "product/cc_lissor_params.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace
{

using namespace Steinberg;
using namespace qeb::cc_lissor;
using kiv::host::Preset;

// Everything a preset carries, as the plug-in answers it: the four values, both halves' state chunks.
struct Seen
{
    // Filled in the order seen() asks: target CC, ramp, fast window, instant window. Index 1 is
    // therefore the ramp, which the first test reads by that number.
    std::vector<double> values;
    std::vector<uint8_t> processorState, controllerState;
    // Compares the doubles bit for bit in effect and the chunks byte by byte, with no tolerance: a
    // value that comes back only nearly the same counts as changed.
    bool operator==(const Seen&) const = default;
};

class PresetTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(module.ok()) << module.error(); }

    // EXPECT_TRUE only records a failed start and the instance is returned all the same, since an
    // ASSERT cannot stand in a function that returns a value.
    std::unique_ptr<kiv::host::PluginInstance> start()
    {
        auto instance = std::make_unique<kiv::host::PluginInstance>(module.factory());
        EXPECT_TRUE(instance->ok()) << instance->error();
        return instance;
    }

    // Not the defaults, so that a value left or put back is told from one never touched.
    static void changeEverything(kiv::host::PluginInstance& plugin)
    {
        // Steps 1 of 127, 7 of 15, 4 of 19 and 0. A fresh instance stands at 11/127, 3/15, 9/19
        // and 20/127, so none of the four coincides with its default.
        const kiv::host::ParameterValue values[] = {
            {kTargetCcId, 1.0 / 127}, {kRampId, 7.0 / 15}, {kFastWindowId, 4.0 / 19}, {kInstantWindowId, 0}};
        kiv::host::applyValues(plugin, values);
        // The controller's own state: the editor's scale, 1.5.
        std::vector<uint8_t> ui = {'K', 'V', 'U', 'I', 1, 0, 0, 0};
        const double scale = 1.5;
        // Eight header bytes, then the scale as a double in bytes 8 to 15. The resize must come
        // before the memcpy, which would otherwise write past the end of the vector.
        ui.resize(16);
        std::memcpy(ui.data() + 8, &scale, sizeof scale);
        kiv::host::MemoryStream stream(ui);
        ASSERT_EQ(kResultOk, plugin.controller()->setState(&stream));
    }

    static Seen seen(kiv::host::PluginInstance& plugin)
    {
        Seen s;
        for (Vst::ParamID id : {kTargetCcId, kRampId, kFastWindowId, kInstantWindowId})
            s.values.push_back(plugin.controller()->getParamNormalized(id));
        kiv::host::MemoryStream processor, controller;
        EXPECT_EQ(kResultOk, plugin.component()->getState(&processor));
        EXPECT_EQ(kResultOk, plugin.controller()->getState(&controller));
        s.processorState = processor.copyBytes();
        s.controllerState = controller.copyBytes();
        return s;
    }

    // A fixture member outlives the locals of a test body, so the instances made from its factory
    // are destroyed before the module is.
    kiv::host::PluginModule module{kiv::test::moduleUnderTest()};
};

TEST_F(PresetTest, AnotherInstanceTakesBackWhatOneSaved)
{
    auto saving = start();
    changeEverything(*saving);
    const Seen saved = seen(*saving);
    // Proves that the changes took hold before the comparison below relies on them. Had the ramp
    // stayed at 0.2, two untouched instances would compare equal and the test would show nothing.
    EXPECT_NEAR(7.0 / 15, saved.values[1], 1e-12);
    kiv::test::ScratchFolder folder;
    const std::string path = kiv::host::utf8Text(folder.path() / "changed.vstpreset");
    kiv::host::writePresetFile(path, kiv::host::capturePreset(*saving));

    auto loading = start();
    kiv::host::applyPreset(*loading, kiv::host::readPresetFile(path));
    EXPECT_EQ(saved, seen(*loading));
}

struct RefusedCase
{
    const char* name;
    void (*spoil)(Preset&);
    const char* reason;
};

// The reason is searched for within the exception's text, so the rest of the message may change
// freely; the 1 is the SDK's kResultFalse. The last case picks a first character that differs from
// whatever the class ID has: 'A' becomes 'B', anything else 'A'.
const RefusedCase kRefused[] = {
    {"a processor chunk of another format", [](Preset& p) { p.componentState[0] = 'X'; },
     "the processor's setState answered 1"},
    {"a processor chunk cut short", [](Preset& p) { p.componentState.resize(40); },
     "the processor's setState answered 1"},
    {"another plug-in's preset", [](Preset& p) { p.classId[0] = p.classId[0] == 'A' ? 'B' : 'A'; },
     "for another plug-in"},
};

TEST_F(PresetTest, ARefusedPresetLeavesEveryValueAsItWas)
{
    auto other = start();
    // Taken from an untouched instance, so each spoilt preset carries values unlike the changed
    // ones. If a refusal came after part of it was applied, the ramp for one would move from 7/15
    // to 0.2 and show in the comparison.
    const Preset defaults = kiv::host::capturePreset(*other);
    for (const RefusedCase& c : kRefused)
    {
        SCOPED_TRACE(c.name);
        auto plugin = start();
        changeEverything(*plugin);
        const Seen before = seen(*plugin);
        Preset spoilt = defaults;
        c.spoil(spoilt);
        try
        {
            kiv::host::applyPreset(*plugin, spoilt);
            // Reached only when nothing was thrown. An exception of another type passes the
            // handler below and GoogleTest reports it as a failure.
            ADD_FAILURE() << "applied";
        }
        catch (const kiv::host::PresetError& e)
        {
            EXPECT_NE(std::string::npos, std::string(e.what()).find(c.reason)) << e.what();
        }
        EXPECT_EQ(before, seen(*plugin));
    }
}

} // namespace
