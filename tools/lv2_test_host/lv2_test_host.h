// A lilv test host: finds the bundle by LV2_PATH, instantiates the plug-in with or without the options
// feature, connects atom buffers of the test's sizes and runs blocks, as an LV2 host does.
#pragma once

#include "lv2/lv2_counters.h"

#include "hosting/midi_sequence.h"

#include <lilv/lilv.h>
#include <lv2/atom/atom.h>
#include <lv2/options/options.h>
#include <lv2/urid/urid.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kiv::lv2test
{

// The host's urid:map and urid:unmap.
class UridMap
{
public:
    UridMap();
    LV2_URID map(const char* uri);
    const char* unmap(LV2_URID urid) const;
    LV2_URID_Map* mapFeature() { return &mapData; }
    LV2_URID_Unmap* unmapFeature() { return &unmapData; }

private:
    std::vector<std::string> uris;
    LV2_URID_Map mapData;
    LV2_URID_Unmap unmapData;
};

// The lilv world with every bundle on LV2_PATH loaded, and the plug-in found in it.
class Lv2World
{
public:
    Lv2World();
    ~Lv2World();
    Lv2World(const Lv2World&) = delete;
    Lv2World& operator=(const Lv2World&) = delete;

    LilvWorld* world() const { return lilvWorld; }
    const LilvPlugin* plugin() const { return found; }
    UridMap& urids() { return map; }

private:
    LilvWorld* lilvWorld;
    const LilvPlugin* found = nullptr;
    UridMap map;
};

// One input event: MIDI bytes, or any other atom when type is set.
struct InputEvent
{
    int64_t frame = 0;
    std::vector<uint8_t> bytes;
    LV2_URID type = 0; // 0: midi:MidiEvent
};

struct Position
{
    float bpm = 120.f;
    float beatsPerBar = 4.f;
    int32_t beatUnit = 4;
    float speed = 1.f;
};

struct OutputEvent
{
    int64_t frame;
    std::vector<uint8_t> bytes;
};

struct InstanceOptions
{
    bool giveOptions = true;
    int32_t maxBlockLength = 4096;
    double sampleRate = 44100.0;
    uint32_t outputCapacity = 32768; // bytes of the output sequence
};

class Lv2Instance
{
public:
    Lv2Instance(Lv2World& world, const InstanceOptions& options = {});
    ~Lv2Instance();
    Lv2Instance(const Lv2Instance&) = delete;
    Lv2Instance& operator=(const Lv2Instance&) = delete;

    bool ok() const { return instance != nullptr; }
    LilvInstance* lilv() const { return instance; }
    // A control port by its symbol.
    void setControl(const char* symbol, float value);
    float control(const char* symbol) const;
    // One block; the position object, when given, comes first at frame 0.
    std::vector<OutputEvent> run(uint32_t frames, const std::vector<InputEvent>& input,
                                 const std::optional<Position>& position = std::nullopt);
    // Whether anything was written past the output's capacity in the last run.
    bool outputOverrun() const;
    const qeb::cc_lissor::lv2::Counters& counters() const;
    // Fills the input buffer once with the events; runAgain then runs it without building anything.
    void prepare(const std::vector<InputEvent>& input);
    void runPrepared(uint32_t frames);

private:
    void writeInput(const std::vector<InputEvent>& input, const std::optional<Position>& position);
    int portIndex(const char* symbol) const;

    Lv2World& world;
    InstanceOptions setup;
    LilvInstance* instance = nullptr;
    std::vector<uint64_t> inputBuffer;
    std::vector<uint64_t> outputBuffer;
    std::vector<float> controls;
    std::vector<LV2_Options_Option> optionList;
    int32_t blockLength;
    LV2_URID chunkType = 0; // mapped once, so that runPrepared costs the plug-in's run and little else
    const qeb::cc_lissor::lv2::CountersInterface* countersInterface = nullptr;
};

// Renders messages with sample positions (as renderOffline's input) through the LV2 plug-in block by
// block, with a time:Position at the first block and wherever the tempo map changes; answers the output.
std::vector<kiv::host::MidiMessage> renderThroughLv2(Lv2Instance& instance,
                                                     const kiv::host::MidiSequence& input, int64_t samples,
                                                     int32_t blockSize, double sampleRate);

} // namespace kiv::lv2test
