// CC Lissor's audio processor: the settings, channel policy and smoother of one MIDI controller.
#pragma once

#include "framework/processor/event_hub.h"
#include "framework/processor/plugin_base.h"
#include "framework/processor/transport.h"

#include "pluginterfaces/vst/vsttypes.h"

#include <cstdint>

namespace qeb::cc_lissor
{

class CcLissorProcessor : public kiv::PluginBase<CcLissorProcessor>
{
public:
    CcLissorProcessor();

    // Hooks the framework calls directly, once per block, per delivered change, on reset and on a new rate.
    void processBlock(kiv::EventHub& hub, const kiv::Transport& transport);
    void onParam(Steinberg::Vst::ParamID id, double normalized);
    void reset();
    void setSampleRate(double rate);

private:
    // Runs the ramp over the block's positions from blockPosition up to and including lastPosition.
    void advanceRamp(int32_t lastPosition);
    bool stepsDueBy(int32_t lastPosition) const;
    [[gnu::noinline]] void runSteps(int32_t lastPosition);
    // The block's events and changes in order, each with the ramp run up to it. Out of line: most blocks
    // have none.
    [[gnu::noinline]] void processInput(kiv::EventHub& hub);
    void handleTargetEvent(const kiv::MidiEvent& e);
    void pushValue(int32_t sampleOffset, int32_t value);

    int32_t current = 0;
    int32_t target = 0;
    int32_t samplesSinceChange = INT32_MAX; // saturates
    int32_t stepInterval = 0;
    int32_t direction = +1;
    int32_t blockPosition = 0;
    int32_t targetCc = 11;
    int32_t rampQuarters = 4;
    int32_t instantWindow = 20;
    double fastWindowSeconds = 5.0;
    double fastWindowSamples = 220500.0;
    int32_t samplesPerMillisecond = 44;
    double sampleRate = 44100.0;
    double tempo = 120.0;
};

} // namespace qeb::cc_lissor
