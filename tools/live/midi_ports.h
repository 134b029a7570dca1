// MidiInput and MidiOutput: one period's MIDI as a port holds it, for the live engine (JACK's buffers, or
// a benchmark's arrays).
#pragma once

#include <cstddef>
#include <cstdint>

namespace kiv::live
{

// The period's events in time order, each with its frame within the period.
class MidiInput
{
public:
    virtual ~MidiInput() = default;
    virtual uint32_t count() const noexcept = 0;
    // False when the event cannot be read.
    virtual bool event(uint32_t index, uint32_t& frame, const uint8_t*& bytes,
                       size_t& size) const noexcept = 0;
};

// Takes events in time order; false when the port has no room for one more.
class MidiOutput
{
public:
    virtual ~MidiOutput() = default;
    virtual bool write(uint32_t frame, const uint8_t* bytes, size_t size) noexcept = 0;
};

} // namespace kiv::live
