// The controller's MIDI mapping: pass-through identifiers, catch slots first, and every refusal.
#include "controller_rig.h"

#include "framework/midi_scheme.h"
#include "pluginterfaces/vst/ivstcomponent.h"

#include <gtest/gtest.h>

namespace kiv::test
{
namespace
{

using Steinberg::kResultFalse;
using Steinberg::kResultOk;
using Steinberg::Vst::ParamID;

// Asks the controller, through the interface a host would use, which parameter a bus, channel and
// controller number lead to. Queries are kept in tables and run by expectQueries, which also
// checks that a refused query leaves the caller's identifier alone. Catch slots are searched
// before pass-through, and with pass-through off a controller that no slot catches has no mapping.
constexpr ParamID kUntouched = 0xDEADBEEF;

struct Query
{
    const char* name;
    Steinberg::int32 bus;
    Steinberg::int16 channel;
    Steinberg::int16 controller;
    Steinberg::tresult result;
    ParamID id; // kUntouched where the query is refused
};

void expectQueries(Steinberg::Vst::IMidiMapping& mapping, const std::vector<Query>& queries)
{
    for (const Query& q : queries)
    {
        SCOPED_TRACE(q.name);
        // Preset before each query, so an identifier written on a refused query, or left over from
        // the previous one, cannot go unnoticed.
        ParamID id = kUntouched;
        EXPECT_EQ(mapping.getMidiControllerAssignment(q.bus, q.channel, q.controller, id), q.result);
        EXPECT_EQ(id, q.id);
    }
}

Steinberg::IPtr<Steinberg::Vst::IMidiMapping> mappingOf(TestController& controller)
{
    Steinberg::Vst::IMidiMapping* mapping = nullptr;
    EXPECT_EQ(
        controller.queryInterface(Steinberg::Vst::IMidiMapping::iid, reinterpret_cast<void**>(&mapping)),
        kResultOk);
    // queryInterface has already counted a reference for the caller; owned takes it over, and the
    // pointer releases it when it goes out of scope.
    return Steinberg::owned(mapping);
}

TEST(ControllerMapping, PassThroughMapsEverySourceAndRefusesTheRest)
{
    ControllerRig rig;
    ASSERT_EQ(rig.initialize(), kResultOk);
    // The temporary pointer from mappingOf lives until the end of the whole statement, so the
    // reference passed on stays valid during the queries. Expected identifiers are 0x20000 + 16 *
    // source + channel: pitch bend is source 129, and 129 * 16 + 15 gives 0x2081F. Program change
    // and poly pressure use numbers above 129 and so have no pass-through parameter.
    expectQueries(*mappingOf(*rig.controller),
                  {
                      {"CC 1 on channel 0", 0, 0, 1, kResultOk, 0x20010},
                      {"CC 11 on channel 0", 0, 0, 11, kResultOk, 0x200B0},
                      {"pressure on channel 15", 0, 15, Steinberg::Vst::kAfterTouch, kResultOk, 0x2080F},
                      {"pitch bend on channel 15", 0, 15, Steinberg::Vst::kPitchBend, kResultOk, 0x2081F},
                      {"bus 1", 1, 0, 1, kResultFalse, kUntouched},
                      {"negative bus", -1, 0, 1, kResultFalse, kUntouched},
                      {"channel 16", 0, 16, 1, kResultFalse, kUntouched},
                      {"negative channel", 0, -1, 1, kResultFalse, kUntouched},
                      {"negative controller", 0, 0, -1, kResultFalse, kUntouched},
                      {"program change (130)", 0, 0, 130, kResultFalse, kUntouched},
                      {"poly pressure", 0, 0, Steinberg::Vst::kCtrlPolyPressure, kResultFalse, kUntouched},
                  });
}

TEST(ControllerMapping, WithoutPassThroughOnlyCaughtControllersMap)
{
    ControllerRig rig;
    rig.controller->thru = false;
    rig.controller->define = [](TestController& c)
    {
        // Slot 0 catches CC 11, so the answer is 0x10000 plus the channel: channel 3 gives
        // 0x10003.
        const ParamSpec declaration = ccNumberSpec(100, 0, 11.0);
        return c.addDeclaredParameters(&declaration, 1);
    };
    ASSERT_EQ(rig.initialize(), kResultOk);
    // A caught controller still has to pass the bus and channel checks; the last two rows match
    // the slot's source and are refused all the same.
    expectQueries(*mappingOf(*rig.controller),
                  {
                      {"caught CC 11 on channel 3", 0, 3, 11, kResultOk, 0x10003},
                      {"caught CC 11 on channel 15", 0, 15, 11, kResultOk, 0x1000F},
                      {"CC 12", 0, 3, 12, kResultFalse, kUntouched},
                      {"pitch bend", 0, 0, Steinberg::Vst::kPitchBend, kResultFalse, kUntouched},
                      {"caught CC on bus 1", 1, 3, 11, kResultFalse, kUntouched},
                      {"caught CC on channel 16", 0, 16, 11, kResultFalse, kUntouched},
                  });
}

TEST(ControllerMapping, ACatchSlotWinsOverPassThroughAndTheLowerSlotWins)
{
    ControllerRig rig;
    rig.controller->define = [](TestController& c)
    {
        // Two slots may hold the same source. Both register their parameters, but only the lower
        // one is ever returned for CC 74.
        EXPECT_EQ(c.addCatchSlot(2, 74), kResultOk);
        EXPECT_EQ(c.addCatchSlot(5, 74), kResultOk);
        return c.addCatchSlot(6, kSourcePitchBend);
    };
    ASSERT_EQ(rig.initialize(), kResultOk);
    // Slot 2 on channel 5 is 0x10000 + 2 * 16 + 5. CC 73 has no slot and falls through to 0x20000
    // + 73 * 16 + 5, which is 0x20495.
    expectQueries(
        *mappingOf(*rig.controller),
        {
            {"CC 74 on channel 5 goes to slot 2", 0, 5, 74, kResultOk, 0x10025},
            {"pitch bend on channel 0 goes to slot 6", 0, 0, Steinberg::Vst::kPitchBend, kResultOk, 0x10060},
            {"CC 73 passes through", 0, 5, 73, kResultOk, 0x20495},
        });
}

TEST(ControllerMapping, TheControllerAnswersItsInterfacesWithTheMappingFirst)
{
    ControllerRig rig;
    // The list spans the mapping, unit, controller, plug-in base and connection interfaces, which
    // one object must all answer for.
    const Steinberg::FUID* iids[] = {
        &Steinberg::Vst::IMidiMapping::iid,
        &Steinberg::Vst::IUnitInfo::iid,
        &Steinberg::Vst::IEditController::iid,
        &Steinberg::Vst::IEditController2::iid,
        &Steinberg::IPluginBase::iid,
        &Steinberg::Vst::IConnectionPoint::iid,
        &Steinberg::FUnknown::iid,
    };
    for (const Steinberg::FUID* iid : iids)
    {
        void* obj = nullptr;
        EXPECT_EQ(rig.controller->queryInterface(iid->toTUID(), &obj), kResultOk);
        // Fatal, because the next line calls through the pointer.
        ASSERT_NE(obj, nullptr);
        // These interfaces all derive from FUnknown in a single line, so the raw pointer can be
        // released as one. Skipping the release would keep the controller alive after the rig is
        // gone.
        static_cast<Steinberg::FUnknown*>(obj)->release();
    }
    void* obj = nullptr;
    // The component interface belongs to the processor side, so a controller on its own must turn
    // it down.
    EXPECT_EQ(rig.controller->queryInterface(Steinberg::Vst::IComponent::iid, &obj), Steinberg::kNoInterface);
    EXPECT_EQ(obj, nullptr);
}

} // namespace
} // namespace kiv::test
