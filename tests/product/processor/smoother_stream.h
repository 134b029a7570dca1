// What the smoother tests feed in and read out, on one absolute sample clock.
#pragma once

#include "framework/processor/midi_event.h"

#include "pluginterfaces/vst/vsttypes.h"

#include <cstdint>
#include <ostream>
#include <vector>

namespace qeb::cc_lissor::test
{

// One input at an absolute sample position. Controllers reach the processor as points of their hidden
// pass-through parameter, notes through the event list, settings as points of the product parameters.
struct Cue
{
    enum class Type : uint8_t
    {
        Setting,    // a product parameter: id, normalized
        Controller, // source 0..127 a controller, 128 channel pressure, 129 pitch bend; value in MIDI units
        Note,       // NoteOn when value > 0, else NoteOff; data1 the pitch
    };
    int64_t at = 0;
    Type type = Type::Controller;
    uint8_t channel = 0;
    uint16_t data1 = 0; // source or pitch
    uint16_t value = 0; // controller value 0..127, pitch bend 0..16383, velocity 0..127
    Steinberg::Vst::ParamID id = 0;
    double normalized = 0.0;

    static Cue cc(int64_t at, uint8_t channel, uint16_t controller, uint16_t value);
    static Cue bend(int64_t at, uint8_t channel, uint16_t value);
    static Cue note(int64_t at, uint8_t channel, uint16_t pitch, uint16_t velocity);
    static Cue setting(int64_t at, Steinberg::Vst::ParamID id, double normalized);
};

// One output event at an absolute sample position, read back from the host's output list.
struct Emitted
{
    int64_t at = 0;
    kiv::MidiEventKind kind = kiv::MidiEventKind::ControlChange;
    uint8_t channel = 0;
    uint16_t data1 = 0;
    uint16_t value = 0;

    static Emitted cc(int64_t at, uint8_t channel, uint16_t controller, uint16_t value)
    {
        return {at, kiv::MidiEventKind::ControlChange, channel, controller, value};
    }
    bool operator==(const Emitted&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Emitted& e);

// The hidden parameter that carries a controller source on a channel, as the controller maps it.
Steinberg::Vst::ParamID thruParamId(uint16_t source, uint8_t channel);
// The normalised value whose decoding gives back this controller (or pitch bend) value.
double thruValue(uint16_t source, uint16_t value);

// Orders cues as the processor sees them at one position: settings first, then decoded controllers, then
// notes.
void sortCues(std::vector<Cue>& cues);

} // namespace qeb::cc_lissor::test
