// One period's JACK MIDI port buffers seen as the live engine's MidiInput and MidiOutput.
#pragma once

#include "live/midi_ports.h"

#include <jack/midiport.h>

namespace kiv::live
{

class JackMidiInput : public MidiInput
{
public:
    explicit JackMidiInput(void* buffer) : buffer(buffer) {}
    uint32_t count() const noexcept override { return jack_midi_get_event_count(buffer); }
    bool event(uint32_t index, uint32_t& frame, const uint8_t*& bytes, size_t& size) const noexcept override
    {
        jack_midi_event_t e;
        if (jack_midi_event_get(&e, buffer, index) != 0)
            return false;
        frame = e.time;
        bytes = e.buffer;
        size = e.size;
        return true;
    }

private:
    void* buffer;
};

// Clears the port's buffer for the period when made, as JACK asks of every output port each period.
class JackMidiOutput : public MidiOutput
{
public:
    explicit JackMidiOutput(void* buffer) : buffer(buffer) { jack_midi_clear_buffer(buffer); }
    bool write(uint32_t frame, const uint8_t* bytes, size_t size) noexcept override
    {
        return jack_midi_event_write(buffer, frame, bytes, size) == 0;
    }

private:
    void* buffer;
};

} // namespace kiv::live
