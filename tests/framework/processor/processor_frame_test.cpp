// The processor base's buses, lifecycle, audio pass-through, transport and fault handling.
#include "processor_rig.h"

#include "hosting/events.h"

#include "pluginterfaces/vst/vstspeaker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kiv::test
{
namespace
{

// Drives the processor through its host-facing interfaces and compares the results with the
// buffers and the product's recorder. The bus tests cover what a host asks before processing, the
// audio tests the copying of samples and silence bits, and the lifecycle and frame tests the rate,
// activation, transport, zero-sample blocks and exceptions. A test needs rig.start() before its
// first block; since start() itself leaves one Rate and one Reset record, counts either include
// these or follow a clear(). Buffers are often filled with a marker value first, so that an
// unwritten sample can be told from a written one.
TEST(ProcessorBuses, InitializeCreatesTheFourBusesAndContextRequirements)
{
    ProcessorRig rig;
    rig.start();
    struct Expected
    {
        MediaType type;
        BusDirection dir;
        const char16_t* name;
        int32 channels;
    };
    const Expected expected[] = {{kAudio, kInput, u"Stereo In", 2},
                                 {kAudio, kOutput, u"Stereo Out", 2},
                                 {kEvent, kInput, u"MIDI In", 16},
                                 {kEvent, kOutput, u"MIDI Out", 16}};
    for (const Expected& e : expected)
    {
        ASSERT_EQ(rig.component->getBusCount(e.type, e.dir), 1);
        BusInfo info{};
        ASSERT_EQ(rig.component->getBusInfo(e.type, e.dir, 0, info), kResultOk);
        // The name is a fixed array of 16-bit characters; the string built from it ends at the
        // first zero, so padding does not enter the comparison.
        EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(info.name)), e.name);
        EXPECT_EQ(info.channelCount, e.channels);
        EXPECT_EQ(info.busType, kMain);
        EXPECT_EQ(info.flags, static_cast<uint32>(BusInfo::kDefaultActive));
    }
    // FUnknownPtr queries the interface and is null when the object does not offer it, so it is
    // asserted before use.
    FUnknownPtr<IProcessContextRequirements> requirements(rig.processor);
    ASSERT_TRUE(requirements);
    EXPECT_EQ(requirements->getProcessContextRequirements(), 0x4C0u);
    EXPECT_EQ(rig.processor->getLatencySamples(), 0u);
    EXPECT_EQ(rig.processor->getTailSamples(), kNoTail);
    EXPECT_EQ(rig.processor->setProcessing(true), kNotImplemented);

    TUID cid;
    ASSERT_EQ(rig.component->getControllerClassId(cid), kResultOk);
    EXPECT_TRUE(FUID::fromTUID(cid) == FUID(0x11111111, 0x22222222, 0x33333333, 0x44444444));
}

// The SDK refuses a second initialize only when the first stored a host context; without one, the buses
// would be added again.
TEST(ProcessorBuses, ASecondInitializeIsRefusedAndAddsNoBus)
{
    // A new rig is made in each pass, so a bus added in the first pass cannot be counted in the
    // second.
    for (const bool withContext : {true, false})
    {
        SCOPED_TRACE(withContext);
        ProcessorRig rig;
        FUnknown* context = withContext ? static_cast<IHostApplication*>(&rig.hostApp) : nullptr;
        ASSERT_EQ(rig.component->initialize(context), kResultOk);
        EXPECT_EQ(rig.component->initialize(context), kResultFalse);
        EXPECT_EQ(rig.component->getBusCount(kAudio, kInput), 1);
        EXPECT_EQ(rig.component->getBusCount(kEvent, kOutput), 1);
        EXPECT_EQ(rig.component->terminate(), kResultOk);
        // After terminate the processor starts afresh.
        EXPECT_EQ(rig.component->initialize(context), kResultOk);
        // A count of 1 here proves that terminate() removed the old buses; had they been kept, the
        // new initialize would have made it 2.
        EXPECT_EQ(rig.component->getBusCount(kAudio, kInput), 1);
        rig.component->terminate();
    }
}

// The sole accepted layout comes last, so the refusals before it run against the layout set by
// initialize. After each call the input arrangement is read back to show that a refusal left
// nothing half applied.
TEST(ProcessorBuses, OnlyOneStereoInputAndOneStereoOutputAreAccepted)
{
    ProcessorRig rig;
    rig.start();
    SpeakerArrangement stereo = SpeakerArr::kStereo;
    SpeakerArrangement mono = SpeakerArr::kMono;
    SpeakerArrangement two[] = {SpeakerArr::kStereo, SpeakerArr::kStereo};
    struct Case
    {
        const char* what;
        SpeakerArrangement* ins;
        int32 numIns;
        SpeakerArrangement* outs;
        int32 numOuts;
        tresult expected;
    };
    // "Null arrays" has counts of 1, so the counts alone would pass and the pointers must be
    // tested before they are read. The negative counts come with valid pointers, so there the
    // counts alone must cause the refusal.
    const Case cases[] = {
        {"mono input", &mono, 1, &stereo, 1, kResultFalse},
        {"mono output", &stereo, 1, &mono, 1, kResultFalse},
        {"two outputs", &stereo, 1, two, 2, kResultFalse},
        {"no inputs", nullptr, 0, &stereo, 1, kResultFalse},
        {"null arrays", nullptr, 1, nullptr, 1, kResultFalse},
        {"negative counts", &stereo, -1, &stereo, -1, kResultFalse},
        {"stereo in and out", &stereo, 1, &stereo, 1, kResultOk},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(rig.processor->setBusArrangements(c.ins, c.numIns, c.outs, c.numOuts), c.expected)
            << c.what;
        SpeakerArrangement arr = 0;
        ASSERT_EQ(rig.processor->getBusArrangement(kInput, 0, arr), kResultOk);
        EXPECT_EQ(arr, SpeakerArr::kStereo) << c.what << ": a refusal changes nothing";
    }
    SpeakerArrangement arr = 0;
    // There is one bus in each direction, so 0 is the only valid index; 1 and -1 test both sides
    // of it.
    EXPECT_EQ(rig.processor->getBusArrangement(kOutput, 1, arr), kInvalidArgument);
    EXPECT_EQ(rig.processor->getBusArrangement(kInput, -1, arr), kInvalidArgument);
}

// A host may send 64-bit blocks although the size was refused. The call still succeeds, but the
// output becomes silence, and neither the block nor the note reaches the product.
TEST(ProcessorBuses, SixtyFourBitIsRefusedAndItsBuffersAreSilenced)
{
    ProcessorRig rig(new TestProduct(), 64, kSample64);
    rig.start();
    EXPECT_EQ(rig.processor->canProcessSampleSize(kSample64), kResultFalse);
    EXPECT_EQ(rig.processor->canProcessSampleSize(kSample32), kResultOk);
    ProcessSetup setup{kRealtime, kSample64, 512, 44100.0};
    EXPECT_EQ(rig.processor->setupProcessing(setup), kResultFalse);
    EXPECT_EQ(rig.product.recorder.of(Record::Rate).size(), 1u) << "the refused setup reaches no product";

    // Both fills differ from 0.0: passing the input through would leave 0.5, and leaving the
    // output alone would leave 0.7.
    rig.block.fillInputs(0.5);
    rig.block.fillOutputs(0.7);
    rig.next(64).inputEvents().add(host::noteOnEvent(3, 0, 60, 1.f));
    EXPECT_EQ(rig.process(), kResultOk);
    for (int32 ch = 0; ch < 2; ++ch)
        for (int32 i = 0; i < 64; ++i)
            ASSERT_EQ(rig.block.output64(ch)[i], 0.0);
    // 3 is bit 0 plus bit 1, one for each of the two silenced channels.
    EXPECT_EQ(rig.block.outputBus().silenceFlags, 3u);
    EXPECT_TRUE(rig.product.recorder.of(Record::Block).empty());
    EXPECT_TRUE(rig.outputEvents().empty());
}

// Silence flag 2 marks channel 1 although its samples are 0.25. The output flags are thus shown to
// be taken from the input flags, not worked out from the samples, and the samples are copied
// whatever the flag says.
TEST(ProcessorAudio, PassesTheInputThroughWithItsSilenceFlags)
{
    ProcessorRig rig;
    rig.start();
    rig.block.fillInputs(0.25);
    rig.block.fillOutputs(0.9);
    rig.next(32);
    rig.block.inputBus().silenceFlags = 2;
    ASSERT_EQ(rig.process(), kResultOk);
    for (int32 ch = 0; ch < 2; ++ch)
        for (int32 i = 0; i < 32; ++i)
            ASSERT_EQ(rig.block.output32(ch)[i], 0.25f);
    EXPECT_EQ(rig.block.output32(0)[32], 0.9f) << "nothing beyond the block is written";
    EXPECT_EQ(rig.block.outputBus().silenceFlags, 2u);
}

// With input and output in one buffer, the pointers are equal and the samples must survive:
// clearing the output before copying would destroy the input. Only the flags still have to be
// carried over.
TEST(ProcessorAudio, ASharedBufferKeepsItsContentAndTheInputsSilenceBit)
{
    ProcessorRig rig;
    rig.start();
    rig.block.setInPlace(true);
    rig.block.fillInputs(0.5);
    rig.next(16);
    rig.block.inputBus().silenceFlags = 1;
    ASSERT_EQ(rig.process(), kResultOk);
    EXPECT_EQ(rig.block.output32(0), rig.block.input32(0));
    EXPECT_EQ(rig.block.output32(0)[5], 0.5f);
    EXPECT_EQ(rig.block.outputBus().silenceFlags, 1u);
}

TEST(ProcessorAudio, OutputChannelsBeyondTheInputAreZeroedAndFlagged)
{
    // One input channel and three output channels, unlike the declared stereo buses, so the copy
    // must go by the channel counts of the buffers it is given.
    ProcessorRig rig(new TestProduct(), 64, kSample32, 1, 3);
    rig.start();
    rig.block.fillInputs(0.5);
    rig.block.fillOutputs(0.9);
    rig.next(8);
    ASSERT_EQ(rig.process(), kResultOk);
    EXPECT_EQ(rig.block.output32(0)[7], 0.5f);
    EXPECT_EQ(rig.block.output32(1)[7], 0.0f);
    EXPECT_EQ(rig.block.output32(2)[0], 0.0f);
    EXPECT_EQ(rig.block.output32(2)[8], 0.9f);
    // 6 is bit 1 plus bit 2, the two channels without an input; channel 0 carries audio and keeps
    // its bit clear.
    EXPECT_EQ(rig.block.outputBus().silenceFlags, 6u);
}

// start() has already set 48000, so the first setup below repeats a known rate and succeeds
// without a call. Each activation resets the product, including the one in start().
TEST(ProcessorLifecycle, SetupAndActivationReachTheProduct)
{
    ProcessorRig rig;
    rig.start(48000.0);
    ProcessSetup same{kRealtime, kSample32, 512, 48000.0};
    EXPECT_EQ(rig.processor->setupProcessing(same), kResultOk);
    ProcessSetup other{kRealtime, kSample32, 512, 96000.0};
    EXPECT_EQ(rig.processor->setupProcessing(other), kResultOk);
    const auto rates = rig.product.recorder.of(Record::Rate);
    ASSERT_EQ(rates.size(), 2u) << "the same rate twice calls setSampleRate once";
    EXPECT_EQ(rates[0].value, 48000.0);
    EXPECT_EQ(rates[1].value, 96000.0);

    EXPECT_EQ(rig.product.recorder.of(Record::Reset).size(), 1u);
    EXPECT_EQ(rig.component->setActive(false), kResultOk);
    EXPECT_EQ(rig.product.recorder.of(Record::Reset).size(), 1u) << "deactivation changes nothing";
    EXPECT_EQ(rig.component->setActive(true), kResultOk);
    EXPECT_EQ(rig.product.recorder.of(Record::Reset).size(), 2u);
}

// A host can send a block of no samples just to hand over parameter values. The product's own
// parameter arrives, but the controller point and the note do not, and the block call is left out
// as well: the Param record stands alone.
TEST(ProcessorFrame, AZeroSampleBlockDeliversChangesAndWritesNoEvents)
{
    ProcessorRig rig;
    rig.start();
    rig.product.recorder.clear();
    rig.block.fillOutputs(0.9);
    host::ProcessBlock& b = rig.next(0);
    // Offset 100 has no sample to be clamped to in an empty block, which is why the record carries
    // -1 instead of a position.
    b.inputParameterChanges().addPoint(kSampleId, 100, 0.75);
    b.inputParameterChanges().addPoint(thruParamId(11, 0), 0, 0.5);
    b.inputEvents().add(host::noteOnEvent(0, 0, 60, 1.f));
    ASSERT_EQ(rig.process(), kResultOk);
    const auto all = rig.product.recorder.all();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].kind, Record::Param);
    EXPECT_EQ(all[0].id, kSampleId);
    EXPECT_EQ(all[0].value, 0.75);
    EXPECT_EQ(all[0].offset, -1) << "a flush has no sample position";
    EXPECT_TRUE(rig.outputEvents().empty());
    EXPECT_EQ(rig.block.output32(0)[0], 0.9f) << "the audio is not touched";
}

// One block of the tempo test. The expected value depends on the rows before it, since the
// processor remembers the last tempo it accepted, so the order of the rows matters.
struct TempoCase
{
    const char* what;
    bool context;
    bool valid;
    double tempo;
    double expected;
};

// The tempo is 120 until a usable one arrives. The row with 90 replaces it, the next five rows are
// rejected for different reasons and leave 90 in place, and 140 shows that a later valid tempo is
// still taken.
TEST(ProcessorFrame, TheTempoFallsBackToTheLastValidOne)
{
    ProcessorRig rig;
    rig.start();
    const TempoCase cases[] = {
        {"no context before any tempo", false, false, 0.0, 120.0},
        {"tempo not valid", true, false, 90.0, 120.0},
        {"a valid tempo", true, true, 90.0, 90.0},
        {"no context", false, false, 0.0, 90.0},
        {"tempo 0", true, true, 0.0, 90.0},
        {"negative tempo", true, true, -10.0, 90.0},
        {"infinite tempo", true, true, std::numeric_limits<double>::infinity(), 90.0},
        {"not a number", true, true, std::nan(""), 90.0},
        {"valid again", true, true, 140.0, 140.0},
    };
    for (const TempoCase& c : cases)
    {
        rig.product.recorder.clear();
        rig.next(16);
        if (c.valid)
            rig.block.setTempo(c.tempo);
        else
        {
            // The number is written straight into the context and its valid mark is then removed.
            // The processor thus finds a plausible 90 that it must not use.
            rig.block.context().tempo = c.tempo;
            rig.block.clearTempo();
        }
        // One rig serves all rows, so a context removed for one row has to be put back for the
        // next.
        if (!c.context)
            rig.block.removeContext();
        else
            rig.block.restoreContext();
        ASSERT_EQ(rig.process(), kResultOk);
        const auto blocks = rig.product.recorder.of(Record::Block);
        ASSERT_EQ(blocks.size(), 1u) << c.what;
        EXPECT_EQ(blocks[0].transport.tempo, c.expected) << c.what;
    }
}

// The second block follows a valid 7/8 and still reports 4/4. An unusable signature falls back to
// the default, not to the last valid one as the tempo does.
TEST(ProcessorFrame, TheTransportTakesSignaturePlayStateAndPosition)
{
    ProcessorRig rig;
    rig.start();
    rig.next(16);
    rig.block.setTimeSignature(7, 8);
    rig.block.setPlaying(true);
    rig.block.setProjectTimeSamples(12345);
    ASSERT_EQ(rig.process(), kResultOk);
    rig.next(16);
    rig.block.setTimeSignature(0, 8); // unusable: the default 4/4 holds
    rig.block.setPlaying(false);
    ASSERT_EQ(rig.process(), kResultOk);
    const auto blocks = rig.product.recorder.of(Record::Block);
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0].transport.timeSigNumerator, 7);
    EXPECT_EQ(blocks[0].transport.timeSigDenominator, 8);
    EXPECT_TRUE(blocks[0].transport.playing);
    EXPECT_EQ(blocks[0].transport.projectTimeSamples, 12345);
    EXPECT_EQ(blocks[1].transport.timeSigNumerator, 4);
    EXPECT_EQ(blocks[1].transport.timeSigDenominator, 4);
    EXPECT_FALSE(blocks[1].transport.playing);
}

// The exception must not leave process(), which goes on returning kResultOk. From then on the
// input is still copied to the output, but no change or event reaches the product and no MIDI goes
// out, until setActive(true) clears the fault.
TEST(ProcessorFrame, AnExceptionFaultsTheProcessorUntilTheNextActivation)
{
    ProcessorRig rig;
    rig.start();
    rig.product.throwInBlock = true;
    rig.block.fillInputs(0.5);
    rig.next(16).inputEvents().add(host::noteOnEvent(1, 0, 60, 1.f));
    EXPECT_EQ(rig.process(), kResultOk);
    EXPECT_TRUE(rig.product.isFaulted());
    EXPECT_EQ(rig.block.output32(0)[3], 0.5f) << "audio keeps passing";
    EXPECT_TRUE(rig.outputEvents().empty());

    // The product no longer throws, so the silence of the next block comes from the remembered
    // fault. The output is zeroed to show that the 0.5 found afterwards was copied in this block.
    rig.product.throwInBlock = false;
    rig.product.recorder.clear();
    rig.block.fillOutputs(0.0);
    host::ProcessBlock& b = rig.next(16);
    b.inputEvents().add(host::noteOnEvent(1, 0, 60, 1.f));
    b.inputParameterChanges().addPoint(kSampleId, 0, 0.9);
    EXPECT_EQ(rig.process(), kResultOk);
    EXPECT_EQ(rig.block.output32(1)[15], 0.5f);
    EXPECT_TRUE(rig.outputEvents().empty()) << "no MIDI while faulted";
    EXPECT_EQ(rig.product.recorder.size(), 0) << "nothing reaches the product while faulted";

    // Activation alone clears the fault; no setActive(false) has to come first.
    EXPECT_EQ(rig.component->setActive(true), kResultOk);
    EXPECT_FALSE(rig.product.isFaulted());
    rig.next(16).inputEvents().add(host::noteOnEvent(1, 0, 60, 1.f));
    EXPECT_EQ(rig.process(), kResultOk);
    EXPECT_EQ(rig.outputEvents().size(), 1u) << "MIDI resumes after activation";
}

// The exception leaves the product in the middle of a delivery at offset 4, the moment at which
// currentChangeOffset holds that position.
TEST(ProcessorFrame, AnExceptionInAParameterChangeFaultsToo)
{
    ProcessorRig rig;
    rig.start();
    rig.product.throwInParam = true;
    rig.next(16).inputParameterChanges().addPoint(kSampleId, 4, 0.3);
    EXPECT_EQ(rig.process(), kResultOk);
    EXPECT_TRUE(rig.product.isFaulted());

    // No stale position survives the failed delivery.
    rig.product.throwInParam = false;
    rig.product.recorder.clear();
    EXPECT_EQ(rig.component->setActive(true), kResultOk);
    EXPECT_EQ(rig.product.eventHub().currentChangeOffset(), -1);
    const auto resets = rig.product.recorder.of(Record::Reset);
    ASSERT_EQ(resets.size(), 1u);
    // The reset made by the activation must see -1 as well; a leftover 4 would make it look like a
    // reset change inside a block.
    EXPECT_EQ(resets[0].offset, -1);
}

} // namespace
} // namespace kiv::test
