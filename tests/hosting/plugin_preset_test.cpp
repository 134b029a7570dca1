// Presets taken from and applied to a plug-in's halves: host order, another plug-in's preset, and a refusal
// that puts both halves back as they were.
#include "fake_plugin.h"

#include "hosting/plugin_instance.h"
#include "hosting/plugin_preset.h"

#include <gtest/gtest.h>

namespace kiv::host
{
namespace
{

using namespace Steinberg;
using test::CallLog;
using test::FakeController;
using test::FakeProcessor;

// In-process objects have no factory class, so the instance's class id is all zero.
const std::string kNoClass(32, '0');

std::vector<uint8_t> bytesOf(const std::string& text)
{
    return {text.begin(), text.end()};
}

struct Halves
{
    Halves()
        : processor(owned(new FakeProcessor(&log))), controller(owned(new FakeController(&log))),
          instance(static_cast<Vst::IAudioProcessor*>(processor.get()),
                   static_cast<Vst::IEditController*>(controller.get()), {.activate = false})
    {
        log.clear();
    }
    CallLog log;
    IPtr<FakeProcessor> processor;
    IPtr<FakeController> controller;
    PluginInstance instance;
};

TEST(HostPluginPreset, TakesBothHalvesStates)
{
    Halves h;
    const Preset p = capturePreset(h.instance);
    EXPECT_EQ(kNoClass, p.classId);
    EXPECT_EQ(bytesOf("fake-state"), p.componentState);
    EXPECT_EQ(bytesOf("fake-ui"), p.controllerState);
}

struct ApplyCase
{
    const char* name;
    std::string classId;
    bool processorRefuses, controllerRefuses;
    const char* error; // null: applied
    CallLog calls;     // after the two getState calls that keep the previous states
};

const CallLog kLoad = {"setState", "setComponentState", "controller setState"};

const ApplyCase kApply[] = {
    {"accepted", kNoClass, false, false, nullptr, kLoad},
    {"another plug-in's", "6B697601111111112222222233333333", false, false, "for another plug-in", {}},
    {"processor refuses",
     kNoClass,
     true,
     false,
     "the processor's setState answered 1",
     {"setState", "setState"}},
    {"controller refuses",
     kNoClass,
     false,
     true,
     "the controller's setState answered 1",
     {"setState", "setComponentState", "controller setState", "setState", "setComponentState",
      "controller setState"}},
};

TEST(HostPluginPreset, AppliesInHostOrderOrPutsBothHalvesBack)
{
    for (const ApplyCase& c : kApply)
    {
        SCOPED_TRACE(c.name);
        Halves h;
        h.processor->refuseState = c.processorRefuses;
        h.controller->refuseState = c.controllerRefuses;
        const Preset preset{c.classId, bytesOf("new-state"), bytesOf("new-ui"), std::nullopt, {}};
        std::string error;
        try
        {
            applyPreset(h.instance, preset);
        }
        catch (const PresetError& e)
        {
            error = e.what();
        }
        CallLog expected = c.calls;
        if (!c.calls.empty())
            expected.insert(expected.begin(), {"getState", "controller getState"});
        EXPECT_EQ(expected, h.log);
        if (c.error == nullptr)
        {
            EXPECT_EQ("", error);
            EXPECT_EQ("new-state", h.processor->stateBytes);
            EXPECT_EQ("new-state", h.controller->receivedState);
            EXPECT_EQ("new-ui", h.controller->ownState);
            continue;
        }
        EXPECT_NE(std::string::npos, error.find(c.error)) << error;
        EXPECT_EQ("fake-state", h.processor->stateBytes);
        EXPECT_EQ("fake-ui", h.controller->ownState);
        // A controller that saw the preset's processor chunk is handed the previous one again.
        EXPECT_EQ("fake-state", h.controller->receivedState);
    }
}

} // namespace
} // namespace kiv::host
