// Runs a fixed number of LV2 run() calls on the busy input, for instruction counts under callgrind:
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect='kiv::bench::profiledRun*'
//            bench_lv2_profile [runs]
// The block is the processor benchmarks' busy block as MIDI events in the atom input: 512 frames at 44.1 kHz,
// 32 controller messages on channels 1 and 2 and 16 notes, through the built bundle, written once.
#include "lv2_test_host.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace kiv::bench
{

constexpr uint32_t kFrames = 512;

// Controllers 11 and 1 on channel 1, 11 and 7 on channel 2, notes on channel 1, as the live profile's period.
std::vector<lv2test::InputEvent> busyBlock()
{
    static constexpr uint8_t kSources[4][2] = {{0xB0, 11}, {0xB1, 11}, {0xB0, 1}, {0xB1, 7}};
    std::vector<lv2test::InputEvent> events;
    for (uint32_t i = 0; i < 32; ++i)
    {
        const uint8_t* source = kSources[i % 4];
        events.push_back({i * kFrames / 32, {source[0], source[1], static_cast<uint8_t>((i * 37) % 128)}, 0});
    }
    for (uint32_t i = 0; i < 16; ++i)
        events.push_back({i * kFrames / 16,
                          {static_cast<uint8_t>(i % 2 == 0 ? 0x90 : 0x80), static_cast<uint8_t>(48 + i / 2),
                           static_cast<uint8_t>(i % 2 == 0 ? 102 : 0)},
                          0});
    std::stable_sort(events.begin(), events.end(),
                     [](const lv2test::InputEvent& a, const lv2test::InputEvent& b)
                     { return a.frame < b.frame; });
    return events;
}

// Not inlined, so that callgrind can collect exactly this.
[[gnu::noinline]] void profiledRun(lv2test::Lv2Instance& instance)
{
    instance.runPrepared(kFrames);
}

} // namespace kiv::bench

int main(int argc, char** argv)
{
    using namespace kiv;
    const long runs = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1000;
    setenv("LV2_PATH", KIV_LV2_DIR, 1); // the built bundle, and only it
    lv2test::Lv2World world;
    if (world.plugin() == nullptr)
    {
        std::fprintf(stderr, "no LV2 plug-in under %s\n", KIV_LV2_DIR);
        return 1;
    }
    lv2test::Lv2Instance instance(world);
    if (!instance.ok())
    {
        std::fprintf(stderr, "the LV2 plug-in did not instantiate\n");
        return 1;
    }
    instance.prepare(bench::busyBlock());
    for (long i = 0; i < runs; ++i)
        bench::profiledRun(instance);
    const size_t written = instance.run(bench::kFrames, bench::busyBlock()).size();
    std::printf("lv2 busy: %ld runs of %u frames, %zu events out in one more\n", runs, bench::kFrames,
                written);
    return 0;
}
