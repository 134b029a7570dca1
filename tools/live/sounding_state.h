// SoundingState: what a MIDI output has left sounding (notes, the sustain pedal, controllers short of their
// input's value), and the events that end it.
#pragma once

#include "live/midi_ports.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace kiv::live
{

// Fed every event the input brought and every event the output sent; fixed arrays, nothing allocated.
class SoundingState
{
public:
    // A controller's value as the input last gave it: the value a smoothed output is heading for.
    // Inline, as it runs for every input event of every period.
    void heard(const uint8_t* bytes, size_t size) noexcept
    {
        if (size >= 3 && (bytes[0] & 0xF0) == 0xB0 && bytes[1] < 128 && bytes[2] < 128)
            input[bytes[0] & 0x0F][bytes[1]] = static_cast<uint8_t>(bytes[2] + 1);
    }
    void sent(const uint8_t* bytes, size_t size) noexcept;

    // At one frame: each controller whose output is short of its input's last value takes that value; when
    // the output ends, every note still on gets its note-off and every held sustain pedal lets go too.
    // Answers how many the output refused.
    enum class Ending
    {
        kControllers, // the plug-in starts again: only its ramps are finished
        kEverything,  // the output stops
    };
    int64_t close(MidiOutput& output, uint32_t frame, Ending ending) noexcept;

private:
    static constexpr int kSustain = 64;
    std::array<std::array<uint8_t, 128>, 16> input{}, output{}; // value + 1; 0 for none yet
    std::array<std::array<bool, 128>, 16> notes{};
};

} // namespace kiv::live
