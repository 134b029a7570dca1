// Division: what a tick of a MIDI file is, a part of a quarter note or a part of an SMPTE frame.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kiv::smf
{

struct Division
{
    // Ticks per quarter note; 0 when the division is SMPTE.
    uint32_t ticksPerQuarter = 480;
    // SMPTE: 24, 25, 29 (30 drop-frame, 29.97 frames a second) or 30 frames a second, ticks per frame.
    uint32_t framesPerSecond = 0;
    uint32_t ticksPerFrame = 0;

    bool smpte() const { return ticksPerQuarter == 0; }
    // Ticks per second for SMPTE divisions, which no tempo changes.
    double smpteTicksPerSecond() const;

    // The header's 16-bit word, and back; answers why when the word is no division.
    static std::optional<Division> fromWord(uint32_t word, std::string& why);
    uint32_t word() const;
};

} // namespace kiv::smf
