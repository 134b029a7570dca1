// Lv2Plugin: one LV2 instance of the plug-in, which drives the product's processor and controller through
// their VST 3 interfaces, as every other door does.
#pragma once

#include "lv2/lv2_counters.h"
#include "lv2/lv2_ports.h"
#include "lv2/lv2_urids.h"

#include "hosting/midi_intake.h"
#include "hosting/plugin_instance.h"
#include "hosting/process_block.h"

#include "lv2/atom/atom.h"
#include "lv2/atom/forge.h"
#include "lv2/core/lv2.h"
#include "lv2/log/logger.h"
#include "lv2/state/state.h"

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace qeb::cc_lissor::lv2
{

// Everything run() uses is made by the constructor; run() neither allocates, locks, waits, logs nor throws.
// Blocks longer than the largest processing block are run in several.
class Lv2Plugin
{
public:
    static constexpr Steinberg::int32 kDefaultBlock = 4096; // without the options feature
    static constexpr Steinberg::int32 kLargestBlock = 8192;

    // Throws std::runtime_error when a required feature is missing or the processor does not start.
    Lv2Plugin(double sampleRate, const LV2_Feature* const* features);
    Lv2Plugin(const Lv2Plugin&) = delete;
    Lv2Plugin& operator=(const Lv2Plugin&) = delete;

    void connect(uint32_t port, void* data) noexcept;
    void activate();
    void deactivate() noexcept { active = false; }
    void run(uint32_t frames) noexcept;

    LV2_State_Status save(LV2_State_Store_Function store, LV2_State_Handle handle);
    LV2_State_Status restore(LV2_State_Retrieve_Function retrieve, LV2_State_Handle handle);

    // The editor's own state (its scale: the controller's UI-state chunk), which an editor with access to
    // this instance hands over and reads back, saved with the processor's. Never touched by run().
    std::vector<uint8_t> editorState() const;
    void setEditorState(std::vector<uint8_t> state);

    const Counters& counters() const { return tally; }
    Steinberg::int32 blockCapacity() const { return capacity; }

private:
    struct Tempo
    {
        double bpm = 120.0;
        Steinberg::int32 numerator = 4;
        Steinberg::int32 denominator = 4;
        bool playing = true;
    };

    static Steinberg::int32 blockFromOptions(const LV2_Feature* const* features, const Urids& urids);
    void readPosition(const LV2_Atom_Object& position) noexcept;
    bool deliverControls() noexcept;
    // The block's output events into the atom sequence, at their frames in the run; those it has no room
    // for are counted as lost.
    void writeOutputs(uint32_t start, Steinberg::int32 n) noexcept;

    const LV2_URID_Map* map = nullptr;
    LV2_Log_Logger logger{};
    std::optional<Urids> urids;
    Steinberg::int32 capacity = kDefaultBlock;
    std::unique_ptr<kiv::host::PluginInstance> plugin;
    std::unique_ptr<kiv::host::ProcessBlock> block;
    std::unique_ptr<kiv::host::MidiIntake> intake; // fills the block

    const LV2_Atom_Sequence* midiIn = nullptr;
    LV2_Atom_Sequence* midiOut = nullptr;
    std::array<const float*, kControlPortCount> controls{};
    std::array<float, kControlPortCount> delivered{}; // the plain values the processor has now
    LV2_Atom_Forge forge{};
    bool outputOpen = false;

    Tempo tempo;
    int64_t position = 0;
    bool active = false;
    bool everActive = false;
    Counters tally;
    mutable std::mutex editorLock;
    std::vector<uint8_t> editorChunk;
};

} // namespace qeb::cc_lissor::lv2
