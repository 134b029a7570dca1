// Drives a real CC Lissor processor through its VST 3 interfaces, block by block, on an absolute sample
// clock.
#pragma once

#include "smoother_stream.h"

#include "hosting/host_application.h"
#include "hosting/process_block.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <vector>

namespace qeb::cc_lissor
{
class CcLissorProcessor;
}

namespace qeb::cc_lissor::test
{

class SmootherRig
{
public:
    static constexpr int32_t kMaxBlock = 4096;

    // Created, initialised, set up at sampleRate, active and processing, with a host tempo of 120.
    explicit SmootherRig(double sampleRate = 44100.0);
    ~SmootherRig();
    SmootherRig(const SmootherRig&) = delete;
    SmootherRig& operator=(const SmootherRig&) = delete;

    // As a host changes the rate: deactivate, set up again, activate (which resets the smoother).
    void changeSampleRate(double sampleRate);

    // Cues at absolute positions not before now(); each goes into the block that holds its position.
    void add(const Cue& cue);
    void add(std::initializer_list<Cue> cues);

    // The process context of the following blocks: a valid tempo, a context without one, or none at all.
    void setTempo(double bpm);
    void clearTempo();
    void removeContext();

    // Runs blocks until now() reaches end: of blockSize samples, or with sizes taken in turn (the last
    // shorter).
    void runUntil(int64_t end, int32_t blockSize = 512);
    void runUntil(int64_t end, std::span<const int32_t> sizes);
    // One block; extra may add raw host input after the due cues are in.
    void runBlock(int32_t size, const std::function<void(kiv::host::ProcessBlock&)>& extra = {});

    int64_t now() const { return clock; }
    const std::vector<Emitted>& emitted() const { return out; }
    // Only the controller events of one controller on one channel.
    std::vector<Emitted> emittedCc(uint16_t controller, uint8_t channel = 0) const;

private:
    void start(double sampleRate);
    void stop();
    void collectOutputs();

    kiv::host::HostApplication hostApp;
    kiv::host::ProcessBlock block{kMaxBlock};
    CcLissorProcessor* processor = nullptr;
    std::vector<Cue> pending;
    size_t nextCue = 0;
    bool sorted = true;
    int64_t clock = 0;
    std::vector<Emitted> out;
};

} // namespace qeb::cc_lissor::test
