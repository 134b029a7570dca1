// MidiIntake: a door's MIDI messages written straight into its block, each controller into the queue of the
// parameter the controller's IMidiMapping names, each note into the event list.
#pragma once

#include "hosting/events.h"
#include "hosting/midi_bytes.h"
#include "hosting/midi_mapping_table.h"
#include "hosting/midi_sequence.h"
#include "hosting/process_block.h"

#include "pluginterfaces/vst/ivstevents.h"
#include "pluginterfaces/vst/ivstmidicontrollers.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kiv::host
{

// Made once, beside the block it fills: the mapping becomes a table from (channel, source) to the mapped
// parameter, and each parameter keeps the queue it has in the block until the block's changes are cleared,
// so that a point is a table read and an array write. Delivering allocates nothing and never throws.
class MidiIntake
{
public:
    MidiIntake(const MidiMappingTable& mapping, ProcessBlock& block);
    MidiIntake(const MidiIntake&) = delete;
    MidiIntake& operator=(const MidiIntake&) = delete;

    // Adds one message at a sample offset of the block: controllers, channel pressure and pitch bend as
    // changes of the parameter the mapping names, notes and poly pressure as events. False when a host cannot
    // hand it over (no mapping, program changes, a full list).
    bool deliver(const MidiMessage& m, Steinberg::int32 offset) noexcept
    {
        using Steinberg::Vst::ControllerNumbers;
        switch (m.kind)
        {
        case MidiKind::ControlChange:
            return point(m.channel, m.data1, offset, m.data2 / 127.0);
        case MidiKind::ChannelPressure:
            return point(m.channel, ControllerNumbers::kAfterTouch, offset, m.data2 / 127.0);
        case MidiKind::PitchBend:
            return point(m.channel, ControllerNumbers::kPitchBend, offset, m.data1 / 16383.0);
        case MidiKind::NoteOn:
            return note(setNoteOn, offset, static_cast<Steinberg::int16>(m.channel),
                        static_cast<Steinberg::int16>(m.data1), static_cast<float>(m.data2) / 127.f);
        case MidiKind::NoteOff:
            return note(setNoteOff, offset, static_cast<Steinberg::int16>(m.channel),
                        static_cast<Steinberg::int16>(m.data1), static_cast<float>(m.data2) / 127.f);
        case MidiKind::PolyPressure:
            return note(setPolyPressure, offset, static_cast<Steinberg::int16>(m.channel),
                        static_cast<Steinberg::int16>(m.data1), static_cast<float>(m.data2) / 127.f);
        case MidiKind::ProgramChange:
            return false; // VST 3 has no program-change event for a host to send
        }
        return false;
    }

    // A port's event, read as parseMidiBytes reads it and delivered as deliver() delivers that message;
    // false for what it cannot read. Straight from the bytes, as the doors hand every event of a block over.
    bool deliverBytes(const uint8_t* bytes, size_t size, Steinberg::int32 offset) noexcept
    {
        using Steinberg::Vst::ControllerNumbers;
        if (size < 2)
            return false;
        const int channel = bytes[0] & 0x0F;
        // Each kind reads only its own bytes, and the commonest comes first.
        if ((bytes[0] & 0xF0) == 0xB0)
            return size >= 3 && pointAt(channel, bytes[1] & 0x7F, offset, (bytes[2] & 0x7F) / 127.0);
        switch (bytes[0] >> 4)
        {
        case 0x9:
            if (size < 3)
                return false;
            if ((bytes[2] & 0x7F) != 0)
                return note(setNoteOn, offset, static_cast<Steinberg::int16>(channel),
                            static_cast<Steinberg::int16>(bytes[1] & 0x7F),
                            static_cast<float>(bytes[2] & 0x7F) / 127.f);
            return note(setNoteOff, offset, static_cast<Steinberg::int16>(channel),
                        static_cast<Steinberg::int16>(bytes[1] & 0x7F), 0.f);
        case 0x8:
            return size >= 3 && note(setNoteOff, offset, static_cast<Steinberg::int16>(channel),
                                     static_cast<Steinberg::int16>(bytes[1] & 0x7F),
                                     static_cast<float>(bytes[2] & 0x7F) / 127.f);
        case 0xA:
            return size >= 3 && note(setPolyPressure, offset, static_cast<Steinberg::int16>(channel),
                                     static_cast<Steinberg::int16>(bytes[1] & 0x7F),
                                     static_cast<float>(bytes[2] & 0x7F) / 127.f);
        case 0xD:
            return pointAt(channel, ControllerNumbers::kAfterTouch, offset, (bytes[1] & 0x7F) / 127.0);
        case 0xE:
            return size >= 3 && pointAt(channel, ControllerNumbers::kPitchBend, offset,
                                        ((bytes[1] & 0x7F) | (bytes[2] & 0x7F) << 7) / 16383.0);
        default: // no status byte, a program change (VST 3 has no event for it) or a system message
            return false;
        }
    }

private:
    static constexpr uint16_t kUnmapped = 0xFFFF;

    // A mapped parameter and the queue it has in the block, valid while the changes' generation is this one.
    struct Target
    {
        Steinberg::Vst::ParamID id = 0;
        uint64_t generation = 0;
        ParamValueQueue* queue = nullptr;
    };

    bool point(int channel, int source, Steinberg::int32 offset, double value) noexcept
    {
        if (static_cast<unsigned>(channel) > 15u ||
            static_cast<unsigned>(source) >= static_cast<unsigned>(MidiMappingTable::kSources))
            return false;
        return pointAt(channel, source, offset, value);
    }

    // A channel 0..15 and a source below kSources.
    bool pointAt(int channel, int source, Steinberg::int32 offset, double value) noexcept
    {
        const uint16_t index = slots[static_cast<size_t>(channel * MidiMappingTable::kSources + source)];
        if (index == kUnmapped)
            return false;
        Target& target = targets[index];
        if (target.generation != changes.generation())
        {
            target.queue = changes.queueOf(target.id);
            target.generation = changes.generation();
        }
        return target.queue != nullptr && target.queue->append(offset, value) == Steinberg::kResultOk;
    }

    // The event written straight into the list's next place by one of the set* builders.
    template <class... Fields>
    bool note(void (*set)(Steinberg::Vst::Event&, Steinberg::int32, Steinberg::int16, Steinberg::int16, float,
                          Steinberg::int32),
              Fields... fields) noexcept
    {
        Steinberg::Vst::Event* slot = events.emplace();
        if (slot == nullptr)
            return false;
        set(*slot, fields..., -1); // no note id: a port's notes have none
        return true;
    }

    ParameterChanges& changes;                                   // the block's input changes
    EventList& events;                                           // and its input events
    std::array<uint16_t, 16 * MidiMappingTable::kSources> slots; // index into targets, or kUnmapped
    std::vector<Target> targets;                                 // one per distinct mapped parameter
};

} // namespace kiv::host
