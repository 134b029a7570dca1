// Counts heap allocations while blocks with MIDI in and out run: the audio thread allocates nothing.
#include "allocation_notes.h"
#include "processor_rig.h"

#include "framework/state_chunk.h"
#include "hosting/events.h"
#include "hosting/memory_stream.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

namespace kiv::test
{

// The three are constant-initialised, so they are ready before any dynamic initialisation, during
// which a replaced malloc may already be called. While counting is false, allocations pass
// uncounted.
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
std::atomic<long> releases{0};

// Runs inside malloc, so it must not allocate itself, or it would call itself without end. Relaxed
// order is enough because the counters guard no other data.
void noteAllocation()
{
    if (counting.load(std::memory_order_relaxed))
        allocations.fetch_add(1, std::memory_order_relaxed);
}
void noteRelease(void* p)
{
    // Freeing null releases nothing and is not counted.
    if (p != nullptr && counting.load(std::memory_order_relaxed))
        releases.fetch_add(1, std::memory_order_relaxed);
}

} // namespace kiv::test

namespace
{
// Where malloc is counted, operator new, which calls it, is not counted again.
void* allocate(size_t n)
{
    if (!kiv::test::kMallocCounted)
        kiv::test::noteAllocation();
    // malloc(0) may return null, which would look like exhausted memory and throw; asking for one
    // byte gives operator new the distinct pointer it owes.
    if (void* p = std::malloc(n != 0 ? n : 1))
        return p;
    throw std::bad_alloc();
}
void release(void* p) noexcept
{
    if (!kiv::test::kMallocCounted)
        kiv::test::noteRelease(p);
    std::free(p);
}
} // namespace

void* operator new(size_t n)
{
    return allocate(n);
}
void* operator new[](size_t n)
{
    return allocate(n);
}
// An exception leaving this noexcept function would end the program, so allocate's bad_alloc is
// turned into null.
void* operator new(size_t n, const std::nothrow_t&) noexcept
{
    try
    {
        return allocate(n);
    }
    catch (...)
    {
        return nullptr;
    }
}
// Goes through the single-object form, so an array is still counted once.
void* operator new[](size_t n, const std::nothrow_t& t) noexcept
{
    return operator new(n, t);
}
void operator delete(void* p) noexcept
{
    release(p);
}
void operator delete[](void* p) noexcept
{
    release(p);
}
void operator delete(void* p, size_t) noexcept
{
    release(p);
}
void operator delete[](void* p, size_t) noexcept
{
    release(p);
}

namespace kiv::test
{
namespace
{

TEST(ProcessorAllocations, BlocksWithMidiInAndOutAllocateNothing)
{
    ProcessorRig rig;
    rig.start();
    ASSERT_EQ(rig.sendMap(mapBytes({CcMapRow{0x10000, 0, 0, 74}, CcMapRow{0x10001, 1, 0, kSourcePitchBend}})),
              kResultOk);
    const MidiEvent extra[] = {{3, 0, MidiEventKind::ProgramChange, 5, 0},
                               {9, 1, MidiEventKind::PitchBend, 9000, 0}};
    rig.product.setExtraOutput(extra);
    // The state is saved once before the loop, and every restore below reads this same copy.
    host::MemoryStream state;
    ASSERT_EQ(rig.component->getState(&state), kResultOk);

    long blocksRun = 0;
    long eventsWritten = 0;
    for (int round = 0; round < 200; ++round)
    {
        // True in rounds 10, 60, 110 and 160. The stream is rewound first because the previous
        // getState or setState left its position at the end of what it handled.
        if (round % 50 == 10)
        {
            state.rewind();
            ASSERT_EQ(rig.component->setState(&state), kResultOk); // the next block re-delivers
        }
        // Every seventh round, from round 3 on, has no samples. Round 10 is also a restore round,
        // so a freshly restored state meets an empty block.
        host::ProcessBlock& b = rig.next(round % 7 == 3 ? 0 : 256);
        b.setTempo(100.0 + round);
        for (int i = 0; i < 40; ++i)
        {
            // The offsets are not sorted: i = 19 gives 247 and i = 20 gives 260 % 256 = 4. In an
            // empty block, they all lie past its end.
            b.inputEvents().add(host::noteOnEvent((i * 13) % 256, static_cast<int16>(i % 16), 60, 0.8f));
            b.inputEvents().add(host::noteOffEvent((i * 17) % 256, static_cast<int16>(i % 16), 60, 0.1f));
        }
        for (int i = 0; i < 20; ++i)
        {
            b.inputParameterChanges().addPoint(thruParamId(i, i % 16), i * 9, i / 20.0);
            b.inputParameterChanges().addPoint(kSampleId, i * 11, i / 20.0);
        }
        b.inputParameterChanges().addPoint(kBlockId, 5, 0.3);
        b.inputParameterChanges().addPoint(kResetId, 7, 0.6);
        b.inputParameterChanges().addPoint(0x10000, 8, 0.5);
        b.inputParameterChanges().addPoint(0x10001, 9, 0.5);

        // Counting covers process() alone. Filling the block above and the assertion below may
        // allocate, so both stay outside.
        counting = true;
        const tresult result = rig.process();
        counting = false;
        ASSERT_EQ(result, kResultOk);
        ++blocksRun;
        eventsWritten += rig.block.outputEvents().getEventCount();
    }
    EXPECT_EQ(blocksRun, 200);
    // Guards against an empty success: 200 blocks must average more than 50 output events, so the
    // zero counts below come from blocks that did real work.
    EXPECT_GT(eventsWritten, 10000);
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_EQ(releases.load(), 0);
}

TEST(ProcessorAllocations, TheCounterSeesAnAllocation)
{
    counting = true;
    // One new must count once whichever way it is counted, through malloc or through operator new.
    auto* p = new int(3);
    counting = false;
    delete p;
    // Reads and resets in one step, so the other test finds zero counters whichever of them runs
    // first.
    EXPECT_EQ(allocations.exchange(0), 1);
    releases = 0;
}

} // namespace
} // namespace kiv::test
