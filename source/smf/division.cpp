// Division: the header's word read and written, and SMPTE time.
#include "smf/division.h"

namespace kiv::smf
{

// Converts between the header's 16-bit word and its two meanings, ticks per quarter or SMPTE
// frames, with the top bit telling them apart. A ticksPerQuarter of 0 marks the SMPTE form, so
// fromWord refuses 0 as a musical division.
double Division::smpteTicksPerSecond() const
{
    // The code 29 stands for 30000/1001, about 29.97; 25 frames of 40 ticks give 1000 ticks a
    // second.
    const double frames = framesPerSecond == 29 ? 30000.0 / 1001.0 : framesPerSecond;
    return frames * ticksPerFrame;
}

std::optional<Division> Division::fromWord(uint32_t word, std::string& why)
{
    Division d;
    if ((word & 0x8000) == 0)
    {
        d.ticksPerQuarter = word;
        if (word == 0)
        {
            why = "a division of 0 ticks per quarter note";
            return std::nullopt;
        }
        return d;
    }
    // The high byte is minus the frame rate, two's complement.
    const uint32_t frames = 256 - (word >> 8);
    // Replaces the default 480, or smpte() would answer false. For 0xE728, frames is 256 - 231 =
    // 25 and the low byte gives 40 ticks.
    d.ticksPerQuarter = 0;
    d.framesPerSecond = frames;
    d.ticksPerFrame = word & 0xFF;
    if (frames != 24 && frames != 25 && frames != 29 && frames != 30)
    {
        why = "an SMPTE division of " + std::to_string(frames) +
              " frames a second (24, 25, 29 or 30 are known)";
        return std::nullopt;
    }
    if (d.ticksPerFrame == 0)
    {
        why = "an SMPTE division of 0 ticks per frame";
        return std::nullopt;
    }
    return d;
}

uint32_t Division::word() const
{
    if (!smpte())
        return ticksPerQuarter & 0x7FFF;
    return ((256 - framesPerSecond) << 8 | (ticksPerFrame & 0xFF)) & 0xFFFF;
}

} // namespace kiv::smf
