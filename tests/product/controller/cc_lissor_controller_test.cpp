// CC Lissor's controller as a host sees it: its parameter list, texts, mapping, units and state handling.
#include "product/cc_lissor_controller.h"

#include "framework/midi_scheme.h"
#include "framework/state_chunk.h"
#include "hosting/component_handler.h"
#include "hosting/host_application.h"
#include "hosting/memory_stream.h"
#include "product/cc_lissor_params.h"

#include "pluginterfaces/base/smartpointer.h"

#include <gtest/gtest.h>

#include <string>

namespace qeb::cc_lissor
{
namespace
{

using Steinberg::kResultOk;
using Steinberg::Vst::ParameterInfo;
using Steinberg::Vst::ParamID;

// Reads up to the closing null, so the array passed in must be terminated. The cast gives the type
// of the u"" literals that the tests compare with.
std::u16string text(const Steinberg::Vst::TChar* s)
{
    return std::u16string(reinterpret_cast<const char16_t*>(s));
}

class CcLissorControllerTest : public ::testing::Test
{
protected:
    // The host must be handed over by initialize before anything else is asked of the controller.
    // The handler records the calls made to it, which lets tests count restart requests.
    void SetUp() override
    {
        ASSERT_EQ(controller->initialize(static_cast<Steinberg::Vst::IHostApplication*>(&host)), kResultOk);
        controller->setComponentHandler(&handler);
    }
    // GoogleTest runs this even when an assertion in SetUp failed.
    void TearDown() override { controller->terminate(); }

    ParameterInfo infoAt(Steinberg::int32 index)
    {
        ParameterInfo info{};
        EXPECT_EQ(controller->getParameterInfo(index, info), kResultOk) << index;
        return info;
    }

    kiv::host::HostApplication host;
    kiv::host::RecordingComponentHandler handler;
    // owned() takes over the reference that new created instead of adding one. Declared last, the
    // pointer is released first, while the host and handler it was given still exist.
    Steinberg::IPtr<CcLissorController> controller = Steinberg::owned(new CcLissorController);
};

TEST_F(CcLissorControllerTest, ListsTheFourProductParametersThenTheHiddenOnes)
{
    // 4 product parameters and 2080 hidden ones: 130 sources (128 controllers, pressure and pitch
    // bend) on 16 channels each.
    ASSERT_EQ(controller->getParameterCount(), 2084);
    const struct
    {
        ParamID id;
        const char16_t* title;
        Steinberg::int32 steps;
        double defaultValue;
    } expected[] = {
        {100, u"Target CC", 127, 11.0 / 127.0},
        {101, u"Ramping time (quarters)", 15, 0.2},
        {102, u"Fast window (sec)", 19, 9.0 / 19.0},
        {103, u"Instant window (CC value)", 127, 20.0 / 127.0},
    };
    // The defaults lie on the parameters' steps: 0.2 is step 3 of 15, for example. The last check
    // ties the listed default to the value a fresh controller really holds.
    for (Steinberg::int32 index = 0; index < 4; ++index)
    {
        SCOPED_TRACE(index);
        const ParameterInfo info = infoAt(index);
        EXPECT_EQ(info.id, expected[index].id);
        EXPECT_EQ(text(info.title), expected[index].title);
        EXPECT_EQ(info.stepCount, expected[index].steps);
        EXPECT_DOUBLE_EQ(info.defaultNormalizedValue, expected[index].defaultValue);
        EXPECT_EQ(info.flags, ParameterInfo::kCanAutomate);
        EXPECT_EQ(info.unitId, Steinberg::Vst::kRootUnitId);
        EXPECT_EQ(text(info.shortTitle), u"");
        EXPECT_EQ(text(info.units), u"");
        EXPECT_DOUBLE_EQ(controller->getParamNormalized(info.id), expected[index].defaultValue);
    }
}

TEST_F(CcLissorControllerTest, PassThroughParametersAreHiddenReadOnlyAndNamedBySourceAndChannel)
{
    EXPECT_EQ(text(infoAt(4).title), u"Thru CC 0 ch 1");
    const struct
    {
        ParamID id;
        const char16_t* title;
    } named[] = {
        {0x200B0, u"Thru CC 11 ch 1"},     {0x2007F, u"Thru CC 7 ch 16"},     {0x207FF, u"Thru CC 127 ch 16"},
        {0x2080F, u"Thru Pressure ch 16"}, {0x20810, u"Thru PitchBend ch 1"},
    };
    for (const auto& n : named)
    {
        // Hidden parameters follow the four in ID order, so the index is 4 plus the offset from
        // the base. The offset is source * 16 + channel: 0x2007F has offset 0x7F, which is index
        // 131, source 7 and channel 15, titled "ch 16" because titles count channels from 1.
        const ParameterInfo info = infoAt(4 + static_cast<Steinberg::int32>(n.id - kiv::kThruParamBase));
        EXPECT_EQ(info.id, n.id);
        EXPECT_EQ(text(info.title), n.title);
    }
    // Assertions rather than expectations stop at the first bad entry instead of reporting up to
    // 2080 of them.
    for (Steinberg::int32 index = 4; index < 2084; ++index)
    {
        const ParameterInfo info = infoAt(index);
        const auto k = static_cast<ParamID>(index - 4);
        ASSERT_EQ(info.id, kiv::kThruParamBase + k);
        // 18 is kIsReadOnly (2) plus kIsHidden (16); without kCanAutomate, hosts are not offered
        // these for automation.
        ASSERT_EQ(info.flags, 18) << index;
        ASSERT_EQ(info.stepCount, 0);
        ASSERT_EQ(info.unitId, Steinberg::Vst::kRootUnitId);
        ASSERT_EQ(info.units[0], 0);
        // The shift drops the four channel bits and leaves the source. Pitch bend rests at its
        // centre, 0.5, the other sources at 0: offset 0x810 gives 129, pitch bend, while 0x80F
        // gives 128, pressure.
        ASSERT_EQ(info.defaultNormalizedValue, k >> 4 == kiv::kSourcePitchBend ? 0.5 : 0.0) << index;
    }
}

TEST_F(CcLissorControllerTest, HostTextsAreTheNormalisedValueWithFourDecimals)
{
    const struct
    {
        ParamID id;
        double value;
        const char16_t* shown;
    } cases[] = {
        {100, 11.0 / 127.0, u"0.0866"}, {101, 0.2, u"0.2000"}, {102, 9.0 / 19.0, u"0.4737"},
        {103, 20.0 / 127.0, u"0.1575"}, {103, 1.0, u"1.0000"}, {0x20810, 0.5, u"0.5000"},
    };
    for (const auto& c : cases)
    {
        Steinberg::Vst::String128 shown{};
        ASSERT_EQ(controller->getParamStringByValue(c.id, c.value, shown), kResultOk);
        EXPECT_EQ(text(shown), c.shown) << c.id;
        // Plain and normalised values are the same here, also for stepped parameters: target CC 11
        // is 11/127 to the host, shown as 0.0866, and never the number 11.
        EXPECT_EQ(controller->normalizedParamToPlain(c.id, c.value), c.value);
        EXPECT_EQ(controller->plainParamToNormalized(c.id, c.value), c.value);
    }
    Steinberg::Vst::String128 typed{};
    // Copies six characters into a zeroed buffer, so the text is already terminated.
    for (int i = 0; i < 6; ++i)
        typed[i] = u"0.3125"[i];
    double parsed = 0.0;
    ASSERT_EQ(controller->getParamValueByString(101, typed, parsed), kResultOk);
    // 0.3125 would be step 4.6875 of 15: parsing returns what was typed and does not snap it to a
    // step.
    EXPECT_DOUBLE_EQ(parsed, 0.3125);
}

TEST_F(CcLissorControllerTest, TheTargetCcParameterIsNotAController)
{
    ParamID id = 0;
    // Bus 0, channel 0, controller 11 maps to 0x20000 + 11 * 16 + 0, the hidden parameter and not
    // the target CC one.
    ASSERT_EQ(controller->getMidiControllerAssignment(0, 0, 11, id), kResultOk);
    EXPECT_EQ(id, 0x200B0u);

    // Choosing CC 74 as the target must leave the mapping alone, so no restart is requested, no
    // message is created and no catch slot gets a source. Controller 74 still answers its own
    // hidden parameter: 74 * 16 is 0x4A0.
    ASSERT_EQ(controller->setParamNormalized(kTargetCcId, 74.0 / 127.0), kResultOk);
    EXPECT_EQ(handler.count(kiv::host::HandlerCallKind::RestartComponent), 0);
    EXPECT_EQ(host.messagesCreated(), 0);
    for (Steinberg::uint16 slot = 0; slot < 8; ++slot)
        EXPECT_EQ(controller->catchSlotSource(slot), kiv::kNoSource);
    ASSERT_EQ(controller->getMidiControllerAssignment(0, 0, 74, id), kResultOk);
    EXPECT_EQ(id, 0x204A0u);
}

TEST_F(CcLissorControllerTest, TheProcessorStateSetsExactlyTheFourParameters)
{
    kiv::host::MemoryStream stream;
    const kiv::StateEntry entries[] = {{100, 74.0 / 127.0}, {101, 1.0}, {102, 0.0}, {103, 0.5}};
    ASSERT_EQ(kiv::writeState(&stream, 1, entries, 4), kResultOk);
    // Writing left the position at the end; without the rewind the controller would find nothing
    // to read.
    stream.rewind();
    ASSERT_EQ(controller->setComponentState(&stream), kResultOk);
    for (const auto& e : entries)
        EXPECT_EQ(controller->getParamNormalized(e.id), e.value) << e.id;
    // The bound is inclusive. Loading the four values must not disturb any hidden parameter, each
    // of which keeps the default of its source.
    for (ParamID id = kiv::kThruParamBase; id <= kiv::kThruParamLast; ++id)
        ASSERT_EQ(controller->getParamNormalized(id), kiv::hiddenParamDefault(kiv::thruSourceOf(id)));
    EXPECT_EQ(handler.count(kiv::host::HandlerCallKind::RestartComponent), 0);
}

TEST_F(CcLissorControllerTest, NoUnitsNoProgramListsAndNoEditorYetForOtherNames)
{
    EXPECT_EQ(controller->getUnitCount(), 0);
    EXPECT_EQ(controller->getProgramListCount(), 0);
    Steinberg::Vst::UnitInfo unit{};
    EXPECT_EQ(controller->getUnitInfo(0, unit), Steinberg::kInvalidArgument);
    ParameterInfo info{};
    // Valid indices run from 0 to 2083, so 2084 is the first one past the end.
    EXPECT_EQ(controller->getParameterInfo(2084, info), Steinberg::kInvalidArgument);
    // The view's name must match whole and in case: null, another capital and a longer name that
    // merely begins alike all give no view.
    EXPECT_EQ(controller->createView(nullptr), nullptr);
    EXPECT_EQ(controller->createView("Editor"), nullptr);
    EXPECT_EQ(controller->createView("editor2"), nullptr);
    EXPECT_EQ(controller->setKnobMode(Steinberg::Vst::kLinearMode), kResultOk);
    EXPECT_EQ(controller->openHelp(false), Steinberg::kResultFalse);
    EXPECT_EQ(controller->openAboutBox(false), Steinberg::kResultFalse);
}

} // namespace
} // namespace qeb::cc_lissor
