// The processor's state between the real halves: a processor, a fresh processor and the controller agree.
#include "product/cc_lissor_controller.h"
#include "product/cc_lissor_processor.h"

#include "framework/state_chunk.h"
#include "hosting/memory_stream.h"
#include "hosting/plugin_instance.h"
#include "hosting/process_block.h"
#include "product/cc_lissor_params.h"
#include "trickle_stream.h"

#include "pluginterfaces/base/smartpointer.h"

#include <gtest/gtest.h>

namespace qeb::cc_lissor
{
namespace
{

using Steinberg::kResultOk;

std::vector<kiv::StateEntry> entriesOf(const std::vector<uint8_t>& chunk)
{
    kiv::host::MemoryStream stream(chunk);
    // Room for 16 entries, well above the four a processor writes; the vector is then cut to the
    // number really read.
    std::vector<kiv::StateEntry> entries(16);
    const kiv::StateReadResult read = kiv::readState(&stream, entries.data(), entries.size());
    EXPECT_TRUE(read.ok);
    entries.resize(read.count);
    return entries;
}

// Returns the raw chunk, so that two states can be compared byte by byte and the same bytes can be
// fed to several readers.
std::vector<uint8_t> stateOf(Steinberg::Vst::IComponent& component)
{
    kiv::host::MemoryStream stream;
    EXPECT_EQ(component.getState(&stream), kResultOk);
    return stream.copyBytes();
}

TEST(ControllerRoundTrip, ProcessorStateGivesTheSameFourValuesOnAllThree)
{
    auto processor = Steinberg::owned(new CcLissorProcessor);
    auto controller = Steinberg::owned(new CcLissorController);
    kiv::host::PluginInstance instance(processor->unknownCast(), controller->unknownCast());
    ASSERT_TRUE(instance.ok()) << instance.error();

    // Move all four parameters away from their defaults, as automation would.
    const kiv::StateEntry moved[] = {{kTargetCcId, 74.0 / 127.0},
                                     {kRampId, 7.0 / 15.0},
                                     {kFastWindowId, 1.0},
                                     {kInstantWindowId, 3.0 / 127.0}};
    kiv::host::ProcessBlock block;
    block.prepare(64);
    block.setTempo(120.0);
    // All points sit at sample offset 0 of the block. The values reach the processor only through
    // process(), so its state must be taken after that call.
    for (const auto& e : moved)
        ASSERT_EQ(block.inputParameterChanges().addPoint(e.id, 0, e.value), kResultOk);
    ASSERT_EQ(instance.process(block), kResultOk);

    const std::vector<uint8_t> chunk = stateOf(*instance.component());
    const std::vector<kiv::StateEntry> written = entriesOf(chunk);
    ASSERT_EQ(written.size(), 4u);
    // The entries come back in parameter order, the order of moved. The values are compared
    // exactly, since the doubles are meant to pass through the chunk unrounded.
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(written[i].id, moved[i].id);
        EXPECT_EQ(written[i].value, moved[i].value);
    }

    // A second processor that never saw the automation: if its own state equals the chunk, reading
    // and writing are exact inverses for these values.
    auto fresh = Steinberg::owned(new CcLissorProcessor);
    kiv::host::HostApplication host;
    ASSERT_EQ(fresh->initialize(static_cast<Steinberg::Vst::IHostApplication*>(&host)), kResultOk);
    kiv::host::MemoryStream toFresh(chunk);
    ASSERT_EQ(fresh->setState(&toFresh), kResultOk);
    EXPECT_EQ(stateOf(*fresh), chunk);
    fresh->terminate();

    auto other = Steinberg::owned(new CcLissorController);
    ASSERT_EQ(other->initialize(static_cast<Steinberg::Vst::IHostApplication*>(&host)), kResultOk);
    kiv::host::MemoryStream toController(chunk);
    ASSERT_EQ(other->setComponentState(&toController), kResultOk);
    for (const auto& e : moved)
        EXPECT_EQ(other->getParamNormalized(e.id), e.value) << e.id;
    other->terminate();

    // The instance handed its processor's state to its own controller when it started: the defaults.
    EXPECT_DOUBLE_EQ(instance.controller()->getParamNormalized(kTargetCcId), 11.0 / 127.0);
    // Processing moved only the processor; the controller still shows the defaults until this call
    // hands it the processor's present state.
    ASSERT_EQ(instance.transferState(), kResultOk);
    for (const auto& e : moved)
        EXPECT_EQ(instance.controller()->getParamNormalized(e.id), e.value) << e.id;
}

TEST(ControllerRoundTrip, ValuesOutsideTheRangeAreIgnoredByBothHalves)
{
    kiv::host::MemoryStream written;
    // The ramp lies above 1 and the fast window below 0, while the instant window is left out
    // altogether. writeState accepts such values, so the range has to be enforced by whoever reads
    // them.
    const kiv::StateEntry entries[] = {{kTargetCcId, 0.25}, {kRampId, 1.5}, {kFastWindowId, -0.5}};
    ASSERT_EQ(kiv::writeState(&written, 1, entries, 3), kResultOk);
    const std::vector<uint8_t> chunk = written.copyBytes();

    kiv::host::HostApplication host;
    auto processor = Steinberg::owned(new CcLissorProcessor);
    ASSERT_EQ(processor->initialize(static_cast<Steinberg::Vst::IHostApplication*>(&host)), kResultOk);
    kiv::host::MemoryStream toProcessor(chunk);
    // A bad value does not fail the whole load: the call succeeds and the good entry, 0.25, is
    // still taken.
    ASSERT_EQ(processor->setState(&toProcessor), kResultOk);
    // Read while the processor is still initialised. Its state lists all four parameters, though
    // the chunk it was given held three.
    const std::vector<kiv::StateEntry> kept = entriesOf(stateOf(*processor));
    processor->terminate();

    auto controller = Steinberg::owned(new CcLissorController);
    ASSERT_EQ(controller->initialize(static_cast<Steinberg::Vst::IHostApplication*>(&host)), kResultOk);
    kiv::host::MemoryStream toController(chunk);
    ASSERT_EQ(controller->setComponentState(&toController), kResultOk);
    ASSERT_EQ(kept.size(), 4u);
    EXPECT_EQ(kept[0].value, 0.25);
    // 1.5 was ignored, not clamped to 1: the ramp keeps its default, 0.2.
    EXPECT_EQ(kept[1].value, 0.2);
    // Using the processor's result as the expected one shows that both halves drop the same
    // entries; a difference would leave the editor showing something other than what is played.
    for (const auto& e : kept)
        EXPECT_EQ(controller->getParamNormalized(e.id), e.value) << e.id;
    controller->terminate();
}

TEST(ControllerRoundTrip, AStreamHandingOutOneByteAtATimeRestoresWhatAMemoryStreamDoes)
{
    kiv::host::MemoryStream written;
    const kiv::StateEntry entries[] = {
        {kTargetCcId, 74.0 / 127.0}, {kRampId, 7.0 / 15.0}, {kFastWindowId, 1.0}, {kInstantWindowId, 0.5}};
    ASSERT_EQ(kiv::writeState(&written, 1, entries, 4), kResultOk);
    const std::vector<uint8_t> chunk = written.copyBytes();
    kiv::host::HostApplication host;

    // A stream may return fewer bytes than asked for, so a reader has to go on until it has them
    // all. With 1 every larger field needs several reads; with 5 an eight-byte value takes at
    // least two, the last of them a partial one.
    for (Steinberg::int32 perRead : {1, 5})
    {
        SCOPED_TRACE(perRead);
        auto fromMemory = Steinberg::owned(new CcLissorProcessor);
        auto fromTrickle = Steinberg::owned(new CcLissorProcessor);
        ASSERT_EQ(fromMemory->initialize(static_cast<Steinberg::Vst::IHostApplication*>(&host)), kResultOk);
        ASSERT_EQ(fromTrickle->initialize(static_cast<Steinberg::Vst::IHostApplication*>(&host)), kResultOk);
        kiv::host::MemoryStream memory(chunk);
        kiv::host::TrickleStream trickle(chunk, perRead);
        ASSERT_EQ(fromMemory->setState(&memory), kResultOk);
        EXPECT_EQ(fromTrickle->setState(&trickle), kResultOk);
        EXPECT_EQ(stateOf(*fromTrickle), stateOf(*fromMemory));
        // Equality of the two processors alone would also hold if both had kept their defaults;
        // comparing with the chunk rules that out.
        EXPECT_EQ(stateOf(*fromTrickle), chunk);
        // Both readers must stop at the same byte, so short reads make them neither skip data nor
        // read further.
        EXPECT_EQ(trickle.position(), memory.position());
        fromMemory->terminate();
        fromTrickle->terminate();

        auto controller = Steinberg::owned(new CcLissorController);
        ASSERT_EQ(controller->initialize(static_cast<Steinberg::Vst::IHostApplication*>(&host)), kResultOk);
        // A new stream, because the first one has already been read to where the processor
        // stopped.
        kiv::host::TrickleStream toController(chunk, perRead);
        EXPECT_EQ(controller->setComponentState(&toController), kResultOk);
        for (const auto& e : entries)
            EXPECT_EQ(controller->getParamNormalized(e.id), e.value) << e.id;
        controller->terminate();
    }
}

} // namespace
} // namespace qeb::cc_lissor
