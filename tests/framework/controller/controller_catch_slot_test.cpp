// The slot operations: their refusals, the catch and selector parameters they register, and the rows they
// give.
#include "controller_rig.h"

#include "framework/midi_scheme.h"

#include <gtest/gtest.h>

#include <string>

namespace kiv::test
{
namespace
{

using Steinberg::kInvalidArgument;
using Steinberg::kResultOk;
using Steinberg::Vst::ParameterInfo;

// Exercises the slot operations directly on a controller, mostly without initialize, so that the
// parameter counts contain nothing but what the slots register. A slot gives sixteen hidden
// parameters, one for each channel, and a slot with a selector gives one visible parameter more.
// The source held by a slot then decides what buildMapRows writes. Refused calls must leave both
// the parameter count and the slot sources as they were.
std::u16string titleOf(const ParameterInfo& info)
{
    return std::u16string(reinterpret_cast<const char16_t*>(info.title));
}

// The info starts zeroed and is returned even when the lookup fails, so a wrong identifier shows
// up here first and then in the caller's field checks.
ParameterInfo infoOf(TestController& c, Steinberg::Vst::ParamID id)
{
    ParameterInfo info{};
    EXPECT_EQ(c.getParameterInfoByTag(id, info), kResultOk) << id;
    return info;
}

TEST(ControllerCatchSlot, AddCatchSlotRegistersSixteenHiddenParameters)
{
    ControllerRig rig;
    ASSERT_EQ(rig.controller->addCatchSlot(0, 11), kResultOk);
    ASSERT_EQ(rig.controller->addCatchSlot(3, kSourcePitchBend), kResultOk);
    ASSERT_EQ(rig.controller->getParameterCount(), 32);

    // Slot 0, channel 0 is the bottom of the catch range; 0x1003F below is slot 3, channel 15 (3 *
    // 16 + 15 = 0x3F).
    const ParameterInfo first = infoOf(*rig.controller, 0x10000);
    EXPECT_EQ(titleOf(first), u"CC Catch s0 ch1");
    EXPECT_EQ(first.flags, kHiddenParamFlags);
    EXPECT_EQ(first.stepCount, 0);
    EXPECT_EQ(first.defaultNormalizedValue, 0.0);
    EXPECT_EQ(first.unitId, Steinberg::Vst::kRootUnitId);
    EXPECT_EQ(first.units[0], 0);
    EXPECT_EQ(first.shortTitle[0], 0);

    const ParameterInfo last = infoOf(*rig.controller, 0x1003F);
    EXPECT_EQ(titleOf(last), u"CC Catch s3 ch16");
    EXPECT_EQ(last.flags, kHiddenParamFlags);
    EXPECT_EQ(last.defaultNormalizedValue, 0.5); // pitch bend rests at the centre
    EXPECT_EQ(rig.controller->catchSlotSource(0), 11);
    EXPECT_EQ(rig.controller->catchSlotSource(3), kSourcePitchBend);
}

TEST(ControllerCatchSlot, SlotOperationsRefuseBadArguments)
{
    ControllerRig rig;
    // Slot 1 is taken first so that the "assigned slot" cases have something to collide with.
    ASSERT_EQ(rig.controller->addCatchSlot(1, 5), kResultOk);
    const int32_t before = rig.controller->getParameterCount();
    TestController& c = *rig.controller;

    struct Case
    {
        const char* name;
        Steinberg::tresult result;
    };
    // The ten calls run in order while this table is built, before the first result is looked at.
    // A selector takes a narrower source range than a plain slot: 128 is refused for it, although
    // addCatchSlot accepts sources up to 129.
    const Case cases[] = {
        {"addCatchSlot slot 8", c.addCatchSlot(8, 1)},
        {"addCatchSlot source 130", c.addCatchSlot(0, 130)},
        {"addCatchSlot assigned slot", c.addCatchSlot(1, 6)},
        {"selector CC 128", c.addCatchSlotWithSelector(0, 128, 200, u"Sel")},
        {"selector slot 8", c.addCatchSlotWithSelector(8, 1, 200, u"Sel")},
        {"selector assigned slot", c.addCatchSlotWithSelector(1, 1, 200, u"Sel")},
        {"selector without title", c.addCatchSlotWithSelector(0, 1, 200, nullptr)},
        {"selector id -1", c.addCatchSlotWithSelector(0, 1, -1, u"Sel")},
        {"selector id in the catch range", c.addCatchSlotWithSelector(0, 1, 0x10005, u"Sel")},
        {"selector id in the pass-through range", c.addCatchSlotWithSelector(0, 1, 0x20400, u"Sel")},
    };
    for (const Case& cs : cases)
        EXPECT_EQ(cs.result, kInvalidArgument) << cs.name;
    EXPECT_EQ(c.getParameterCount(), before);
    // Slot 0 was named in valid form by several refused calls, so this shows that none of them
    // claimed it halfway.
    EXPECT_EQ(c.catchSlotSource(0), kNoSource);
    EXPECT_EQ(c.catchSlotSource(1), 5);
}

TEST(ControllerCatchSlot, SlotSourceQueriesAndChanges)
{
    ControllerRig rig;
    TestController& c = *rig.controller;
    ASSERT_EQ(c.addCatchSlot(2, 7), kResultOk);
    EXPECT_EQ(c.catchSlotSource(8), kNoSource);
    EXPECT_EQ(c.catchSlotSource(0), kNoSource);

    // False covers a slot or source out of range, an unassigned slot and an unchanged source, so a
    // caller can take true to mean that the map has changed.
    EXPECT_FALSE(c.setCatchSlotSource(8, 1));
    EXPECT_FALSE(c.setCatchSlotSource(2, 130));
    EXPECT_FALSE(c.setCatchSlotSource(0, 1)); // unassigned
    EXPECT_FALSE(c.setCatchSlotSource(2, 7)); // already holds it
    EXPECT_EQ(c.catchSlotSource(2), 7);

    ASSERT_EQ(rig.initialize(), kResultOk);
    rig.controller->setComponentHandler(&rig.handler);
    ASSERT_EQ(rig.connect(), kResultOk);
    // Connecting has already sent a map for slot 2; it is dropped so that the check below sees
    // only later messages.
    rig.peer.received.clear();
    EXPECT_TRUE(c.setCatchSlotSource(2, kSourcePressure));
    EXPECT_EQ(c.catchSlotSource(2), kSourcePressure);
    EXPECT_TRUE(rig.peer.received.empty()); // the caller decides when to publish
    EXPECT_EQ(rig.restarts(), 0);
}

TEST(ControllerCatchSlot, SelectorSlotRegistersCatchParametersThenTheSelector)
{
    ControllerRig rig;
    TestController& c = *rig.controller;
    ASSERT_EQ(c.addCatchSlotWithSelector(4, 74, 300, u"Filter CC"), kResultOk);
    // Sixteen catch parameters at index 0 to 15, then the selector at index 16.
    ASSERT_EQ(c.getParameterCount(), 17);

    ParameterInfo info{};
    ASSERT_EQ(c.getParameterInfo(16, info), kResultOk);
    EXPECT_EQ(info.id, 300u);
    EXPECT_EQ(titleOf(info), u"Filter CC");
    EXPECT_EQ(info.stepCount, 127);
    // 127 steps give 128 positions, so controller n sits at n / 127.
    EXPECT_DOUBLE_EQ(info.defaultNormalizedValue, 74.0 / 127.0);
    EXPECT_EQ(info.flags, ParameterInfo::kCanAutomate);
    ASSERT_EQ(c.getParameterInfo(0, info), kResultOk);
    EXPECT_EQ(info.id, 0x10040u);
    EXPECT_EQ(info.defaultNormalizedValue, 0.0);
    EXPECT_EQ(c.catchSlotSource(4), 74);
}

TEST(ControllerCatchSlot, MapRowsFollowSlotOrderAndCapacity)
{
    ControllerRig rig;
    TestController& c = *rig.controller;
    // The higher slot is added first to prove that rows follow slot numbers and not the order of
    // registration.
    ASSERT_EQ(c.addCatchSlot(3, kSourcePitchBend), kResultOk);
    ASSERT_EQ(c.addCatchSlot(0, 11), kResultOk);

    uint64_t rows[kMaxMapRows + 4] = {};
    ASSERT_EQ(c.buildMapRows(rows, kMaxMapRows + 4), 32u);
    // From the top: 16 bits of source (0x000B is 11), the reserved byte, the channel byte and the
    // 32-bit identifier.
    EXPECT_EQ(rows[0], 0x000B'0000'0001'0000ull);
    EXPECT_EQ(rows[15], 0x000B'000F'0001'000Full);
    EXPECT_EQ(rows[16], 0x0081'0000'0001'0030ull); // slot 3, channel 0, pitch bend
    EXPECT_EQ(rows[31], 0x0081'000F'0001'003Full);

    // A small capacity cuts the list and the result is the number written, not the number wanted.
    EXPECT_EQ(c.buildMapRows(rows, 5), 5u);
    EXPECT_EQ(c.buildMapRows(rows, 0), 0u);
    EXPECT_EQ(c.buildMapRows(nullptr, 10), 0u);
}

} // namespace
} // namespace kiv::test
