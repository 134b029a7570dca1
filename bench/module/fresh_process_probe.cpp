// Measurements in a fresh process: this program run again as a probe, its printed nanoseconds as the time.
#include "fresh_process_probe.h"

#include <cstdio>
#include <string>

#include <unistd.h>

namespace kiv::bench
{

void measureInFreshProcess(benchmark::State& state, const char* mode)
{
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    path[n > 0 ? n : 0] = '\0';
    const std::string command = std::string("'") + path + "' " + mode;
    for (auto _ : state)
    {
        FILE* probe = popen(command.c_str(), "r");
        long long ns = -1;
        if (!probe || std::fscanf(probe, "%lld", &ns) != 1 || ns < 0)
        {
            if (probe)
                pclose(probe);
            state.SkipWithError("the probe failed");
            return;
        }
        pclose(probe);
        state.SetIterationTime(static_cast<double>(ns) * 1e-9);
    }
}

} // namespace kiv::bench
