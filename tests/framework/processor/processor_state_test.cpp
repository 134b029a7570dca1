// The processor's state chunk through IComponent::getState and setState.
#include "processor_rig.h"

#include "framework/state_chunk.h"
#include "hosting/events.h"
#include "hosting/memory_stream.h"
#include "product/cc_lissor_params.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace kiv::test
{
namespace
{

// Feeds hand-built state chunks to a processor through the test rig and checks what comes out at
// three places: the answer of setState, the values in the parameter registry, and the order of
// records the product sees in the next block. The builder writes a 12-byte header of magic,
// version and count, then 12 bytes for each entry. It doesn't check the count against the entries,
// so a test can give a chunk that promises more than it holds. Tests about delivery clear the
// recorder just before the step they judge, so earlier records can't count.
std::vector<uint8_t> chunk(uint32_t magic, uint32_t version, uint32_t count,
                           const std::vector<std::pair<uint32_t, double>>& entries)
{
    std::vector<uint8_t> bytes;
    auto put = [&](const void* p, size_t n)
    {
        const auto* b = static_cast<const uint8_t*>(p);
        bytes.insert(bytes.end(), b, b + n); // the test machine is little-endian
    };
    put(&magic, 4);
    put(&version, 4);
    put(&count, 4);
    for (const auto& [id, value] : entries)
    {
        // Id and value are written one by one, because copying the whole pair would usually bring
        // in its padding: 4 + 8 = 12 bytes an entry, not 16.
        put(&id, 4);
        put(&value, 8);
    }
    return bytes;
}

// The product is returned with the reference of its creation. ProcessorRig's constructor gives
// that one back after taking its interface pointers, so the result has to go straight into a rig.
TestProduct* productWithRealTable()
{
    TestProduct::Options options;
    options.table = qeb::cc_lissor::kParamTable;
    options.tableSize = qeb::cc_lissor::kParamCount;
    return new TestProduct(options);
}

TEST(ProcessorState, AFreshProcessorWritesTheSixtyByteChunk)
{
    ProcessorRig rig(productWithRealTable());
    rig.start();
    host::MemoryStream stream;
    ASSERT_EQ(rig.component->getState(&stream), kResultOk);
    const std::vector<uint8_t> expected =
        chunk(kStateMagic, 1, 4, {{100, 11.0 / 127}, {101, 3.0 / 15}, {102, 9.0 / 19}, {103, 20.0 / 127}});
    // 12 bytes of header and 4 entries of 12 make 60.
    ASSERT_EQ(expected.size(), 60u);
    EXPECT_EQ(stream.copyBytes(), expected);
    // The expected bytes come from the same kStateMagic as the product's, so a changed constant
    // would pass the comparison above. These two literals pin the first and last byte of the magic
    // as stored.
    EXPECT_EQ(stream.bytes()[0], 0x53);
    EXPECT_EQ(stream.bytes()[3], 0x4B);
}

TEST(ProcessorState, AFailingStreamAnswersFalse)
{
    // The rig isn't started, so getState is asked before any initialize.
    ProcessorRig rig;
    host::FailingStream stream(20);
    EXPECT_EQ(rig.component->getState(&stream), kResultFalse);
    EXPECT_EQ(rig.component->getState(nullptr), kResultFalse);
}

struct StateCase
{
    const char* what;
    std::vector<uint8_t> bytes;
    tresult expected;
    double sample, block, reset; // the values afterwards
};

TEST(ProcessorState, SetStateAppliesWholeChunksOnly)
{
    std::vector<std::pair<uint32_t, double>> many;
    // These 199 entries take indices 0 to 198 under ids from 5000 to 5198, which pushes the one
    // known id to index 199.
    for (uint32_t k = 0; k < 199; ++k)
        many.push_back({5000 + k, 0.1});
    many.push_back({kSampleId, 0.9}); // entry 200 lies beyond what is looked at
    std::vector<uint8_t> eleven = chunk(kStateMagic, 1, 0, {});
    // One byte short of the header.
    eleven.resize(11);
    // Untouched values are 0.25, 0.5 and 0.0, so a refused chunk has to show exactly these. The
    // count of 5 over 4 entries is the sharp case: its first three entries are valid, yet none may
    // be stored, so the length has to be judged before the first value is taken.
    const StateCase cases[] = {
        {"count 0", chunk(kStateMagic, 1, 0, {}), kResultOk, 0.25, 0.5, 0.0},
        {"11 bytes", eleven, kResultFalse, 0.25, 0.5, 0.0},
        {"another magic", chunk(0x4B565054, 1, 1, {{kSampleId, 0.7}}), kResultFalse, 0.25, 0.5, 0.0},
        {"count larger than the entries",
         chunk(kStateMagic, 1, 5, {{kSampleId, 0.7}, {kBlockId, 0.7}, {kResetId, 0.7}, {kSampleId, 0.1}}),
         kResultFalse, 0.25, 0.5, 0.0},
        {"unknown id and out of range ignored",
         chunk(kStateMagic, 1, 4, {{999, 0.3}, {kSampleId, 1.5}, {kBlockId, 0.3}, {kResetId, std::nan("")}}),
         kResultOk, 0.25, 0.3, 0.0},
        {"later duplicate wins", chunk(kStateMagic, 1, 2, {{kResetId, 0.2}, {kResetId, 0.6}}), kResultOk,
         0.25, 0.5, 0.6},
        {"version 7", chunk(kStateMagic, 7, 1, {{kSampleId, 0.4}}), kResultOk, 0.4, 0.5, 0.0},
        {"200 entries, the first 128 looked at", chunk(kStateMagic, 1, 200, many), kResultOk, 0.25, 0.5, 0.0},
    };
    for (const StateCase& c : cases)
    {
        // A new rig for each case, so that values stored by one can't show up in the next.
        ProcessorRig rig;
        host::MemoryStream stream(c.bytes);
        EXPECT_EQ(rig.component->setState(&stream), c.expected) << c.what;
        const ParamRegistry& r = rig.product.paramRegistry();
        EXPECT_EQ(r.value(0), c.sample) << c.what;
        EXPECT_EQ(r.value(1), c.block) << c.what;
        EXPECT_EQ(r.value(2), c.reset) << c.what;
        // Reading to the end holds for entries that are skipped too: the chunk of 200 has to leave
        // the stream at 12 + 200 * 12 = 2412.
        if (c.expected == kResultOk)
        {
            EXPECT_EQ(stream.position(), static_cast<int64>(c.bytes.size())) << c.what << ": read completely";
        }
    }
    ProcessorRig rig;
    EXPECT_EQ(rig.component->setState(nullptr), kResultFalse);
}

TEST(ProcessorState, ARestoredValueReachesTheProductBeforeTheBlocksInputs)
{
    ProcessorRig rig;
    rig.start();
    rig.run(16);
    rig.product.recorder.clear();
    host::MemoryStream stream(chunk(kStateMagic, 1, 1, {{kResetId, 0.8}}));
    ASSERT_EQ(rig.component->setState(&stream), kResultOk);
    host::ProcessBlock& b = rig.next(16);
    b.inputParameterChanges().addPoint(kBlockId, 0, 0.1);
    b.inputEvents().add(host::noteOnEvent(0, 0, 60, 1.f));
    ASSERT_EQ(rig.process(), kResultOk);
    const auto all = rig.product.recorder.all();
    // Three restored values, the reset, the block's own value, the block and its note make seven;
    // the assertion also guards the indexing below.
    ASSERT_GE(all.size(), 7u);
    // Every registered value, in registry order, before anything of the block.
    EXPECT_EQ(all[0].kind, Record::Param);
    EXPECT_EQ(all[0].id, kSampleId);
    EXPECT_EQ(all[0].value, 0.25);
    EXPECT_EQ(all[1].id, kBlockId);
    EXPECT_EQ(all[2].id, kResetId);
    EXPECT_EQ(all[2].value, 0.8);
    // The chunk named only this id, yet all three values are delivered, each ahead of the block's
    // first sample; this one carries -1 as its offset.
    EXPECT_EQ(all[2].offset, -1);
    EXPECT_EQ(all[3].kind, Record::Reset);
    EXPECT_EQ(all[4].kind, Record::Param);
    EXPECT_EQ(all[4].value, 0.1) << "then the block's own Block value";
    EXPECT_EQ(all[5].kind, Record::Block);
    EXPECT_EQ(all[6].kind, Record::Event);

    rig.product.recorder.clear();
    rig.run(16);
    EXPECT_EQ(rig.product.recorder.of(Record::Param).size(), 0u) << "re-delivered once";

    host::MemoryStream saved;
    ASSERT_EQ(rig.component->getState(&saved), kResultOk);
    // One value from each source: 0.25 was never changed, 0.1 came with the block's input, 0.8
    // from the chunk.
    EXPECT_EQ(saved.copyBytes(),
              chunk(kStateMagic, 1, 3, {{kSampleId, 0.25}, {kBlockId, 0.1}, {kResetId, 0.8}}));
}

TEST(ProcessorState, AStateLoadedWhileFaultedIsDeliveredAfterReactivation)
{
    ProcessorRig rig;
    rig.start();
    rig.product.throwInBlock = true;
    rig.run(16);
    ASSERT_TRUE(rig.product.isFaulted());
    // Switched off before the state is loaded, so the later blocks can't raise the fault again.
    rig.product.throwInBlock = false;
    host::MemoryStream stream(chunk(kStateMagic, 1, 1, {{kSampleId, 0.9}}));
    ASSERT_EQ(rig.component->setState(&stream), kResultOk);
    rig.run(16);
    // Cleared after the faulted block and before setActive, so the values found below can only
    // come from the reactivation or the block after it.
    rig.product.recorder.clear();
    ASSERT_EQ(rig.component->setActive(true), kResultOk);
    rig.run(16);
    const auto params = rig.product.recorder.of(Record::Param);
    ASSERT_FALSE(params.empty());
    EXPECT_EQ(params[0].id, kSampleId);
    EXPECT_EQ(params[0].value, 0.9);
}

TEST(ProcessorState, AChunkThatStoresNothingTriggersNoRedelivery)
{
    ProcessorRig rig;
    rig.start();
    // Id 999 is not registered: the chunk is well formed and accepted, but changes no value.
    host::MemoryStream stream(chunk(kStateMagic, 1, 1, {{999, 0.5}}));
    ASSERT_EQ(rig.component->setState(&stream), kResultOk);
    rig.product.recorder.clear();
    rig.run(16);
    EXPECT_TRUE(rig.product.recorder.of(Record::Param).empty());
}

} // namespace
} // namespace kiv::test
