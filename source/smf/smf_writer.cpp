// writeSmf: the header chunk, then one MTrk chunk per track.
#include "smf/smf_writer.h"

#include <stdexcept>

namespace kiv::smf
{

namespace
{

// Builds the file in one byte vector: writeSmf lays down the header and putTrack appends a chunk
// for each track, with put32 and put16 writing fields high byte first and putVlq the
// variable-length numbers. A track's body is built in a vector of its own, because its length
// stands before it and is known only when the body is done.
void put32(std::vector<uint8_t>& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

void put16(std::vector<uint8_t>& out, uint32_t value)
{
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value));
}

void putVlq(std::vector<uint8_t>& out, uint64_t value)
{
    // Four groups of 7 bits hold 28 bits, which is this limit and the size of `groups`.
    if (value > 0x0FFFFFFF)
        throw std::length_error("a delta time of more than 0x0FFFFFFF ticks has no variable-length quantity");
    uint8_t groups[4];
    int n = 0;
    // Groups are collected lowest first and written in reverse, with the top bit set on all but
    // the last. 200 gives 0x48 and 0x01 and is written 81 48. The loop runs at least once, so 0
    // still gives a byte.
    do
    {
        groups[n++] = static_cast<uint8_t>(value & 0x7F);
        value >>= 7;
    } while (value != 0);
    while (n > 1)
        out.push_back(groups[--n] | 0x80);
    out.push_back(groups[0]);
}

void putTrack(std::vector<uint8_t>& out, const Track& track)
{
    std::vector<uint8_t> body;
    uint64_t tick = 0;
    bool ended = false;
    for (const Event& e : track.events)
    {
        // Ticks are unsigned: without this check the subtraction below would wrap to a huge delta.
        if (e.tick < tick)
            throw std::invalid_argument("a track's ticks go back in time");
        putVlq(body, e.tick - tick);
        tick = e.tick;
        switch (e.kind)
        {
        case EventKind::Channel:
            body.push_back(e.status);
            // The mask keeps a data byte from being read back as a status byte.
            for (int i = 0; i < Event::dataBytes(e.status); ++i)
                body.push_back(e.data[i] & 0x7F);
            break;
        case EventKind::SysEx:
        case EventKind::Escape:
            body.push_back(e.kind == EventKind::SysEx ? 0xF0 : 0xF7);
            putVlq(body, e.payload.size());
            body.insert(body.end(), e.payload.begin(), e.payload.end());
            break;
        case EventKind::Meta:
            body.push_back(0xFF);
            body.push_back(e.status);
            putVlq(body, e.payload.size());
            body.insert(body.end(), e.payload.begin(), e.payload.end());
            ended = e.status == meta::kEndOfTrack;
            break;
        }
    }
    // A delta of 0, then the event with an empty payload. A track without events becomes just
    // these four bytes.
    if (!ended)
        body.insert(body.end(), {0x00, 0xFF, meta::kEndOfTrack, 0x00});
    out.insert(out.end(), {'M', 'T', 'r', 'k'});
    put32(out, static_cast<uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
}

} // namespace

std::vector<uint8_t> writeSmf(const File& file)
{
    // The last four bytes are the header length, 6, for the three 16-bit fields that follow.
    std::vector<uint8_t> out = {'M', 'T', 'h', 'd', 0, 0, 0, 6};
    put16(out, file.format);
    put16(out, static_cast<uint32_t>(file.tracks.size()));
    put16(out, file.division.word());
    for (const Track& track : file.tracks)
        putTrack(out, track);
    return out;
}

} // namespace kiv::smf
