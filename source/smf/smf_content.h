// A MIDI file's content: its header's format and division, its tracks, and their events at absolute ticks.
#pragma once

#include "smf/division.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kiv::smf
{

enum class EventKind : uint8_t
{
    Channel, // status with one or two data bytes
    SysEx,   // F0: payload is what follows F0, its closing F7 included when the file has one
    Escape,  // F7: payload is any bytes to send as they are (a SysEx continued, or real-time messages)
    Meta     // FF: status is the meta type
};

namespace meta
{
constexpr uint8_t kTrackName = 0x03;
constexpr uint8_t kEndOfTrack = 0x2F;
constexpr uint8_t kTempo = 0x51;
constexpr uint8_t kTimeSignature = 0x58;
} // namespace meta

struct Event
{
    uint64_t tick = 0;
    EventKind kind = EventKind::Channel;
    uint8_t status = 0;           // the channel message's status byte, or the meta type
    uint8_t data[2] = {0, 0};     // a channel message's data bytes
    std::vector<uint8_t> payload; // SysEx, escape and meta data
    size_t offset = 0;            // where the event starts in the file (its delta time), for refusals

    // 1 or 2: the data bytes a channel message of this status carries.
    static int dataBytes(uint8_t status)
    {
        return (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 1 : 2;
    }
};

struct Track
{
    std::vector<Event> events; // in file order, ticks never decreasing; the end of track included
};

struct File
{
    uint32_t format = 1; // 0 or 1
    Division division;
    std::vector<Track> tracks;
};

} // namespace kiv::smf
