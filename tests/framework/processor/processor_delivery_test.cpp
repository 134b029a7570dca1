// The parameter registry's refusals and the delivery of each class of change to the product.
#include "processor_rig.h"

#include "hosting/events.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kiv::test
{
namespace
{

// Checks which parameter changes reach the product, in what order and with what value, and which
// registrations the registry turns away. The fixture hands a product to the rig, starts it and
// clears the recorder, so that a test sees only the records of its own blocks. A test then fills
// the block from rig.next(), calls rig.process() and reads the recorder, whose offset is
// currentChangeOffset during the call, or -1 outside a sample change. The registry tests build
// their own rigs and do not start them.
class ProcessorDelivery : public ::testing::Test
{
protected:
    explicit ProcessorDelivery(TestProduct* product = new TestProduct()) : rig(product)
    {
        rig.start();
        rig.product.recorder.clear();
    }
    ProcessorRig rig;
};

// The point at offset 10 is added before the one at offset 3, so 0.6 wins by its offset and not by
// the order of adding. The single Param record precedes even the block call.
TEST_F(ProcessorDelivery, TheLastBlockPointWinsAndArrivesBeforeTheEvents)
{
    host::ProcessBlock& b = rig.next(64);
    b.inputEvents().add(host::noteOnEvent(0, 0, 60, 1.f));
    b.inputParameterChanges().addPoint(kBlockId, 10, 0.6);
    b.inputParameterChanges().addPoint(kBlockId, 3, 0.2);
    ASSERT_EQ(rig.process(), kResultOk);
    const auto all = rig.product.recorder.all();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].kind, Record::Param);
    EXPECT_EQ(all[0].id, kBlockId);
    EXPECT_EQ(all[0].value, 0.6);
    EXPECT_EQ(all[0].offset, -1);
    EXPECT_EQ(all[1].kind, Record::Block);
    EXPECT_EQ(all[2].kind, Record::Event);
    // value() takes the registration index, not the id; kBlockId is the second parameter of the
    // default table.
    EXPECT_EQ(rig.product.paramRegistry().value(1), 0.6);
}

// With the offsets tied, the order of adding decides, and the replaced 0.1 is not delivered at
// all.
TEST_F(ProcessorDelivery, AtEqualOffsetsTheLaterBlockPointWins)
{
    host::ProcessBlock& b = rig.next(64);
    b.inputParameterChanges().addPoint(kBlockId, 5, 0.1);
    b.inputParameterChanges().addPoint(kBlockId, 5, 0.7);
    ASSERT_EQ(rig.process(), kResultOk);
    const auto params = rig.product.recorder.of(Record::Param);
    ASSERT_EQ(params.size(), 1u);
    EXPECT_EQ(params[0].value, 0.7);
}

// Record 0 is the block call. The change at 40 falls after the note at 20 and before the note at
// its own offset, 40.
TEST_F(ProcessorDelivery, ASampleChangeArrivesBetweenTheEventsAtItsOffset)
{
    host::ProcessBlock& b = rig.next(64);
    for (int32 offset : {20, 40, 60})
        b.inputEvents().add(host::noteOnEvent(offset, 0, 60 + offset, 1.f));
    b.inputParameterChanges().addPoint(kSampleId, 40, 0.8);
    ASSERT_EQ(rig.process(), kResultOk);
    const auto all = rig.product.recorder.all();
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all[1].kind, Record::Event);
    EXPECT_EQ(all[1].event.sampleOffset, 20);
    EXPECT_EQ(all[1].offset, -1);
    EXPECT_EQ(all[2].kind, Record::Param);
    EXPECT_EQ(all[2].value, 0.8);
    EXPECT_EQ(all[2].offset, 40) << "currentChangeOffset during the call";
    EXPECT_EQ(all[3].event.sampleOffset, 40);
    EXPECT_EQ(all[4].event.sampleOffset, 60);
}

// The points are added out of order and come back sorted by offset. Offset 900 is pulled to 63,
// the last sample of the block; 1.5 becomes 1.0, while both NaN and -2.0 become 0.0.
TEST_F(ProcessorDelivery, ChangesAfterTheLastEventAreDeliveredInOrderAndValuesClamped)
{
    host::ProcessBlock& b = rig.next(64);
    b.inputParameterChanges().addPoint(kSampleId, 30, 1.5);
    b.inputParameterChanges().addPoint(kSampleId, 10, std::nan(""));
    b.inputParameterChanges().addPoint(kSampleId, 900, -2.0);
    rig.product.echo = false;
    ASSERT_EQ(rig.process(), kResultOk);
    const auto params = rig.product.recorder.of(Record::Param);
    ASSERT_EQ(params.size(), 3u);
    EXPECT_EQ(params[0].offset, 10);
    EXPECT_EQ(params[0].value, 0.0);
    EXPECT_EQ(params[1].offset, 30);
    EXPECT_EQ(params[1].value, 1.0);
    EXPECT_EQ(params[2].offset, 63);
    EXPECT_EQ(params[2].value, 0.0);
}

// The value 0.4 is below one half and resets all the same, so a reset has no threshold as a
// trigger does. Both calls see offset 12.
TEST_F(ProcessorDelivery, ASampleResetChangeCallsOnParamThenResetAtItsOffset)
{
    rig.next(64).inputParameterChanges().addPoint(kResetId, 12, 0.4);
    ASSERT_EQ(rig.process(), kResultOk);
    const auto all = rig.product.recorder.all();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1].kind, Record::Param);
    EXPECT_EQ(all[1].offset, 12);
    EXPECT_EQ(all[2].kind, Record::Reset);
    EXPECT_EQ(all[2].offset, 12);
}

TEST_F(ProcessorDelivery, ChangesBeyondThe512thOfABlockAreDropped)
{
    host::ProcessBlock& b = rig.next(512);
    // The offsets wrap, so 0 to 87 occur twice. Equal values are not merged: each admitted point
    // is one Param record, which makes the count show the limit.
    for (int i = 0; i < 600; ++i)
        b.inputParameterChanges().addPoint(kSampleId, i % 512, 0.5);
    ASSERT_EQ(rig.process(), kResultOk);
    EXPECT_EQ(rig.product.recorder.of(Record::Param).size(), 512u);
}

TEST_F(ProcessorDelivery, UnknownParametersAreIgnored)
{
    host::ProcessBlock& b = rig.next(64);
    b.inputParameterChanges().addPoint(999, 1, 0.5);
    b.inputParameterChanges().addPoint(0x10003, 1, 0.5); // a catch id without a map
    ASSERT_EQ(rig.process(), kResultOk);
    // The one record is the block call itself.
    EXPECT_EQ(rig.product.recorder.size(), 1);
}

class ProcessorTriggers : public ProcessorDelivery
{
protected:
    // The base constructor starts the rig, so the trigger parameter has to be registered before it
    // runs. makeProduct() is static because it is called while no part of the fixture exists yet.
    ProcessorTriggers() : ProcessorDelivery(makeProduct()) {}
    static TestProduct* makeProduct()
    {
        TestProduct::Options options;
        options.acceptTriggers = true;
        auto* product = new TestProduct(options);
        product->registerParam(kTriggerId, ParamDelivery::Trigger, 0.0);
        return product;
    }
};

// Starting from 0.0, the value crosses one half upwards at 20 (0.2 to 0.8) and at 50 (0.3 to 0.7).
// The step from 0.8 to 0.9 at 30 stays above and does not fire.
TEST_F(ProcessorTriggers, OnlyRisesAboveOneHalfTrigger)
{
    host::ProcessBlock& b = rig.next(64);
    const double values[] = {0.2, 0.8, 0.9, 0.3, 0.7};
    for (int i = 0; i < 5; ++i)
        b.inputParameterChanges().addPoint(kTriggerId, 10 * (i + 1), values[i]);
    ASSERT_EQ(rig.process(), kResultOk);
    const auto triggers = rig.product.recorder.of(Record::Trigger);
    ASSERT_EQ(triggers.size(), 2u);
    EXPECT_EQ(triggers[0].offset, 20);
    EXPECT_EQ(triggers[1].offset, 50);
    EXPECT_TRUE(rig.product.recorder.of(Record::Param).empty()) << "a trigger carries no value";

    // The recorder is not cleared here, so the count of 2 still means the first block's triggers.
    // It holds only if the last value, 0.7, is remembered from one block to the next.
    rig.next(64).inputParameterChanges().addPoint(kTriggerId, 0, 0.9);
    ASSERT_EQ(rig.process(), kResultOk);
    EXPECT_EQ(rig.product.recorder.of(Record::Trigger).size(), 2u) << "0.7 to 0.9 across blocks is no rise";
}

TEST(ProcessorRegistry, RefusalsChangeNothing)
{
    ProcessorRig rig;
    TestProduct& p = rig.product;
    ASSERT_TRUE(p.tableRegistered);
    ASSERT_EQ(p.paramRegistry().count(), 3);
    struct Case
    {
        const char* what;
        ParamID id;
        ParamDelivery delivery;
        double d;
    };
    const Case refused[] = {
        {"pass-through range", 0x20400, ParamDelivery::Sample, 0.0},
        {"catch range", 0x10005, ParamDelivery::Sample, 0.0},
        {"already registered", kSampleId, ParamDelivery::Block, 0.0},
        {"Trigger refused by PluginBase", 300, ParamDelivery::Trigger, 0.0},
        {"unknown class", 301, static_cast<ParamDelivery>(4), 0.0},
        {"default above 1", 302, ParamDelivery::Sample, 1.5},
        {"default not a number", 303, ParamDelivery::Sample, std::nan("")},
    };
    for (const Case& c : refused)
    {
        EXPECT_FALSE(p.registerParam(c.id, c.delivery, c.d)) << c.what;
        EXPECT_EQ(p.paramRegistry().count(), 3) << c.what;
    }
    // Three parameters come from the table, so the loop adds 61, with ids 1000 to 1060. The
    // refusal of id 5000 is then due to the full registry alone, as neither its id nor its default
    // is at fault.
    for (ParamID id = 1000; p.paramRegistry().count() < 64; ++id)
        ASSERT_TRUE(p.registerParam(id, ParamDelivery::Sample, 0.5));
    EXPECT_FALSE(p.registerParam(5000, ParamDelivery::Sample, 0.5)) << "a 65th parameter";
    EXPECT_EQ(p.paramRegistry().count(), 64);
    EXPECT_EQ(p.paramRegistry().value(63), 0.5);
}

// Records before the bad one stay registered, hence a count of 2 rather than 0. The fourth record
// is valid and has an id of its own, so it can be absent only because the walk stopped.
TEST(ProcessorRegistry, ATableWalkStopsAtTheFirstInvalidOrRefusedRecord)
{
    const ParamSpec* base = defaultTestTable();
    ParamSpec bad = base[2];
    bad.titleLength = 0;
    ParamSpec reserved = base[2];
    reserved.id = 0x20400;
    ParamSpec trigger = base[2];
    trigger.delivery = ParamDelivery::Trigger;
    struct Case
    {
        const char* what;
        ParamSpec third;
    };
    for (const Case& c : {Case{"invalid", bad}, Case{"reserved id", reserved}, Case{"trigger", trigger}})
    {
        // Declared before the rig, the table is destroyed after it, so the pointer in options
        // stays valid for the rig's whole life.
        const ParamSpec table[] = {base[0], base[1], c.third,
                                   ParamSpec{base[2].id + 10, u"Later", 5, u"", 0, ParamKind::Toggle, 0, 1, 0,
                                             0, ParamDelivery::Sample, 0}};
        TestProduct::Options options;
        options.table = table;
        options.tableSize = 4;
        ProcessorRig rig(new TestProduct(options));
        EXPECT_FALSE(rig.product.tableRegistered) << c.what;
        EXPECT_EQ(rig.product.paramRegistry().count(), 2) << c.what;
    }
    // A null table is accepted with size 0, as there is nothing to read, but refused as soon as
    // the size claims a record.
    TestProduct::Options empty;
    empty.table = nullptr;
    empty.tableSize = 0;
    ProcessorRig emptyRig(new TestProduct(empty));
    EXPECT_TRUE(emptyRig.product.tableRegistered);
    empty.tableSize = 1;
    ProcessorRig nullRig(new TestProduct(empty));
    EXPECT_FALSE(nullRig.product.tableRegistered);
}

} // namespace
} // namespace kiv::test
