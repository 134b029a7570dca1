// The process block: what ProcessData points at, the context switches, and no allocation per block.
#include "host/allocation_counter.h"
#include "hosting/events.h"
#include "hosting/process_block.h"

#include <gtest/gtest.h>

namespace kiv::host
{
namespace
{

using Steinberg::Vst::Event;
using Steinberg::Vst::ProcessContext;
using Steinberg::Vst::ProcessData;

// Compares addresses, not contents: what a test puts into the block's objects is what the plug-in
// finds through ProcessData, with no copy between them.
TEST(HostProcessBlock, DataIsWiredToTheBlocksOwnObjects)
{
    ProcessBlock block(256);
    ProcessData& data = block.data();
    EXPECT_EQ(Steinberg::Vst::kSample32, data.symbolicSampleSize);
    EXPECT_EQ(1, data.numInputs);
    EXPECT_EQ(1, data.numOutputs);
    EXPECT_EQ(&block.inputBus(), data.inputs);
    EXPECT_EQ(&block.outputBus(), data.outputs);
    EXPECT_EQ(2, data.inputs[0].numChannels);
    EXPECT_EQ(block.input32(1), data.inputs[0].channelBuffers32[1]);
    EXPECT_EQ(block.output32(0), data.outputs[0].channelBuffers32[0]);
    EXPECT_NE(data.inputs[0].channelBuffers32[0], data.outputs[0].channelBuffers32[0]);
    EXPECT_EQ(&block.inputEvents(), data.inputEvents);
    EXPECT_EQ(&block.outputEvents(), data.outputEvents);
    EXPECT_EQ(&block.inputParameterChanges(), data.inputParameterChanges);
    EXPECT_EQ(&block.outputParameterChanges(), data.outputParameterChanges);
    EXPECT_EQ(&block.context(), data.processContext);
    // The buffers of the other sample size do not exist, and asking for them answers null.
    EXPECT_EQ(nullptr, block.input64(0));
}

TEST(HostProcessBlock, SixtyFourBitBlocksWireDoubleBuffers)
{
    // Two input and three output channels, so that a mix-up of the two counts would show.
    ProcessBlock block(64, Steinberg::Vst::kSample64, 2, 3);
    EXPECT_EQ(Steinberg::Vst::kSample64, block.data().symbolicSampleSize);
    EXPECT_EQ(3, block.outputBus().numChannels);
    // Has to stop the test here: two null pointers would pass the comparison that follows.
    ASSERT_NE(nullptr, block.output64(2));
    EXPECT_EQ(block.output64(2), block.data().outputs[0].channelBuffers64[2]);
    EXPECT_EQ(nullptr, block.output32(0));
    block.fillInputs(0.25);
    // The last sample of the last input channel, which a fill that ends too early would miss. 0.25
    // is exact in binary, so plain equality holds.
    EXPECT_EQ(0.25, block.input64(1)[63]);
}

// Everything is filled first, so that the empty lists at the end can only come from prepare.
TEST(HostProcessBlock, PrepareEmptiesListsAndLimitsTheLength)
{
    ProcessBlock block(128);
    block.inputEvents().add(noteOnEvent(0, 0, 60, 1.f));
    block.outputEvents().add(noteOnEvent(0, 0, 60, 1.f));
    block.inputParameterChanges().addPoint(100, 0, 0.5);
    block.outputParameterChanges().addPoint(100, 0, 0.5);
    // One bit for each channel: 3 marks both channels of the output as silent.
    block.outputBus().silenceFlags = 3;
    block.fillInputs(0.5);

    struct Case
    {
        int32 asked, expected;
    } cases[] = {{64, 64}, {128, 128}, {129, 128}, {0, 0}, {-7, -7}};
    // The length is limited from above only: 129 becomes the block's 128, while 0 and -7 go
    // through unchanged. A processor can thus be given such lengths too.
    for (const auto& c : cases)
    {
        block.prepare(c.asked);
        EXPECT_EQ(c.expected, block.data().numSamples) << c.asked;
    }
    EXPECT_EQ(0, block.inputEvents().getEventCount());
    EXPECT_EQ(0, block.outputEvents().getEventCount());
    EXPECT_EQ(0, block.inputParameterChanges().getParameterCount());
    EXPECT_EQ(0, block.outputParameterChanges().getParameterCount());
    EXPECT_EQ(0u, block.outputBus().silenceFlags);
    EXPECT_EQ(0.5f, block.input32(0)[127]); // the audio stays as the test left it
}

TEST(HostProcessBlock, ContextSwitches)
{
    ProcessBlock block;
    // Reads the flags anew at each call, as the setters change them between the checks.
    const auto state = [&] { return block.context().state; };
    EXPECT_EQ(0u, state() & ProcessContext::kTempoValid);

    block.setTempo(90);
    EXPECT_NE(0u, state() & ProcessContext::kTempoValid);
    EXPECT_EQ(90, block.context().tempo);
    block.clearTempo();
    EXPECT_EQ(0u, state() & ProcessContext::kTempoValid);

    block.setTimeSignature(7, 8);
    EXPECT_NE(0u, state() & ProcessContext::kTimeSigValid);
    EXPECT_EQ(7, block.context().timeSigNumerator);
    block.clearTimeSignature();
    EXPECT_EQ(0u, state() & ProcessContext::kTimeSigValid);

    block.setPlaying(true);
    EXPECT_NE(0u, state() & ProcessContext::kPlaying);
    block.setPlaying(false);
    EXPECT_EQ(0u, state() & ProcessContext::kPlaying);

    // Takes away only the pointer in ProcessData. The context object stays in the block, and the
    // same address is back after the next setTempo.
    block.removeContext();
    EXPECT_EQ(nullptr, block.data().processContext);
    block.setTempo(100); // giving a tempo brings the context back
    EXPECT_EQ(&block.context(), block.data().processContext);
}

TEST(HostProcessBlock, InPlaceSharesTheInputBuffers)
{
    // One input for two outputs: the first output channel can share a buffer, the second has to
    // keep its own.
    ProcessBlock block(32, Steinberg::Vst::kSample32, 1, 2);
    block.setInPlace(true);
    EXPECT_EQ(block.input32(0), block.outputBus().channelBuffers32[0]);
    EXPECT_NE(nullptr, block.outputBus().channelBuffers32[1]); // no input channel to share
    EXPECT_NE(block.input32(0), block.outputBus().channelBuffers32[1]);
    // Switching back has to restore the output's own buffer, so its address must not be lost while
    // the input's is in use.
    block.setInPlace(false);
    EXPECT_NE(block.input32(0), block.outputBus().channelBuffers32[0]);
}

// What a processor test does every block must not allocate, or the count would be the host's.
TEST(HostProcessBlock, PreparingAndFillingABlockAllocatesNothing)
{
    ProcessBlock block(512);
    Event note = noteOnEvent(0, 0, 60, 1.f);
    // Stands after the block and the event, so that the memory they take when they are made is not
    // counted.
    AllocationCounter counter;
    // More than one round, as prepare has to empty the lists without giving up their memory. If it
    // did, the second round would allocate again.
    for (int round = 0; round < 3; ++round)
    {
        block.prepare(512);
        // Both event lists are filled exactly to their default capacity, the most they are
        // expected to take without growing.
        for (int32 i = 0; i < EventList::kDefaultCapacity; ++i)
        {
            block.inputEvents().add(note);
            block.data().outputEvents->addEvent(note); // as the plug-in writes its output
        }
        // The remainder spreads the points over the ids from 0 to kDefaultQueues - 1, so every
        // default queue is in use. The sample offset rises with i, so each queue gets its points
        // in order.
        for (int32 i = 0; i < ParamValueQueue::kDefaultCapacity; ++i)
            block.inputParameterChanges().addPoint(static_cast<ParamID>(i % ParameterChanges::kDefaultQueues),
                                                   i, 0.5);
        int32 index = 0;
        // Goes through the interface the plug-in sees. The index of the new queue is not needed,
        // and addPoint reuses the variable for the point's index.
        auto* out = block.data().outputParameterChanges->addParameterData(100, index);
        out->addPoint(0, 0.5, index);
    }
    EXPECT_EQ(0, counter.count());
}

// Gives the zero in the test above its meaning: a counter that saw nothing would pass there as
// well.
TEST(HostAllocationCounter, SeesAnAllocation)
{
    AllocationCounter counter;
    auto* p = new int(3);
    asm volatile("" : : "r"(p) : "memory"); // keeps the compiler from leaving the allocation out
    EXPECT_EQ(1, counter.count());
    EXPECT_EQ(static_cast<int64_t>(sizeof(int)), counter.bytes());
    delete p;
    counter.reset();
    EXPECT_EQ(0, counter.count());
    EXPECT_EQ(0, counter.bytes());
}

} // namespace
} // namespace kiv::host
