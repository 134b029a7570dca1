// The demo MIDI file parsed, given its times and written, beside a plain copy of its bytes.
#include "smf/merged_events.h"
#include "smf/smf_reader.h"
#include "smf/smf_writer.h"
#include "smf/tempo_map.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace
{

std::vector<uint8_t> demoBytes()
{
    std::ifstream in(KIV_SMF_DEMO, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The baseline: the bytes copied, as reading them from the page cache would.
void CopyBytes(benchmark::State& state)
{
    const std::vector<uint8_t> bytes = demoBytes();
    for (auto _ : state)
    {
        std::vector<uint8_t> copy(bytes);
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(CopyBytes);

void ReadAndTime(benchmark::State& state)
{
    const std::vector<uint8_t> bytes = demoBytes();
    for (auto _ : state)
    {
        const kiv::smf::File file = kiv::smf::readSmf(bytes);
        const kiv::smf::TempoMap map(file);
        double last = 0;
        for (const kiv::smf::TrackEvent& e : kiv::smf::mergedEvents(file))
            last = map.seconds(e.event->tick);
        benchmark::DoNotOptimize(last);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(ReadAndTime);

void Write(benchmark::State& state)
{
    const kiv::smf::File file = kiv::smf::readSmf(demoBytes());
    for (auto _ : state)
    {
        const std::vector<uint8_t> bytes = kiv::smf::writeSmf(file);
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(Write);

} // namespace
