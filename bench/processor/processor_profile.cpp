// Runs a fixed number of blocks of one benchmark scenario, for instruction counts under callgrind:
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect='kiv::bench::profiledBlock*'
//            bench_processor_profile <idle|ramp|busy> <product|floor|copy> [blocks] [samples]
// (bench/instruction_counts.sh runs every case and prints the table.) The floor reads every input and
// writes an event for each; the copy only copies audio.
// Every instruction collected belongs to one block (the output list's clearing and process), so the total
// divided by the block count is the cost per block. Busy blocks always have 512 samples; the others
// kBlock unless samples says otherwise (up to kMaxBlock), to show what idle samples cost.
#include "bench_rig.h"
#include "floor_processor.h"
#include "pass_through_processor.h"

#include "product/cc_lissor_processor.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace kiv::bench
{

// Not inlined, so that callgrind can collect exactly this.
[[gnu::noinline]] void profiledBlock(BenchRig& rig)
{
    rig.process();
}

} // namespace kiv::bench

int main(int argc, char** argv)
{
    using namespace kiv::bench;
    if (argc < 3)
    {
        std::fprintf(stderr, "usage: %s <idle|ramp|busy> <product|floor|copy> [blocks] [samples]\n", argv[0]);
        return 2;
    }
    const char* scenario = argv[1];
    const char* which = argv[2];
    const long blocks = argc > 3 ? std::strtol(argv[3], nullptr, 10) : 1000;
    const auto samples = argc > 4 ? static_cast<Steinberg::int32>(std::strtol(argv[4], nullptr, 10)) : kBlock;
    if (samples < 1 || samples > kMaxBlock)
    {
        std::fprintf(stderr, "samples: 1 to %d\n", kMaxBlock);
        return 2;
    }
    Steinberg::Vst::AudioEffect* processor = nullptr;
    if (std::strcmp(which, "product") == 0)
        processor = new qeb::cc_lissor::CcLissorProcessor();
    else if (std::strcmp(which, "floor") == 0)
        processor = new FloorProcessor();
    else if (std::strcmp(which, "copy") == 0 || std::strcmp(which, "pass-through") == 0)
        processor = new PassThroughProcessor();
    else
    {
        std::fprintf(stderr, "processor: product, floor or copy\n");
        return 2;
    }
    BenchRig rig(processor);
    std::unique_ptr<SlowRampFeed> feed;
    if (std::strcmp(scenario, "ramp") == 0 || std::strcmp(scenario, "slow-ramp") == 0)
        feed = std::make_unique<SlowRampFeed>(samples);
    else if (std::strcmp(scenario, "busy") == 0)
        fillBusyBlock(rig.block, 32, 16);
    else
        rig.block.prepare(samples);
    for (long i = 0; i < blocks; ++i)
    {
        if (feed)
            feed->beforeBlock(rig.block);
        profiledBlock(rig);
    }
    std::printf("%s %s: %ld blocks of %d samples, %zu output events in the last\n", scenario, which, blocks,
                static_cast<int>(rig.block.data().numSamples), rig.block.outputEvents().all().size());
    return 0;
}
