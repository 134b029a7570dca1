// readSmf: the header, the track chunks and their events, each checked against the bytes that are there.
#include "smf/smf_reader.h"

#include "smf/byte_cursor.h"
#include "smf/smf_error.h"

#include <cstdio>
#include <string>

namespace kiv::smf
{

namespace
{

// Parses a MIDI file front to back through cursors that count offsets from the start of the file,
// so an error inside a track still names a place in the whole file. readSmf checks the header,
// then walks the chunks and hands each MTrk body to readTrack, which calls readEvent until the
// body is used up. Running status and the absolute tick belong to readTrack and go to readEvent by
// reference, so they carry over between events and start afresh in each track. The first failed
// check throws, and no partial File is returned.
std::string hex(uint32_t value)
{
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", static_cast<unsigned>(value & 0xFF));
    return text;
}

// The length a known meta type must have; -1 for any.
int fixedMetaLength(uint8_t type)
{
    switch (type)
    {
    case meta::kEndOfTrack:
        return 0;
    case meta::kTempo:
        return 3;
    case meta::kTimeSignature:
        return 4;
    default:
        return -1;
    }
}

// Reads one delta time and one event and appends the event to `track`. `tick` is a running sum, so
// deltas of 0, 96 and 96 give events at ticks 0, 96 and 192.
void readEvent(ByteCursor& cursor, uint8_t& runningStatus, uint64_t& tick, Track& track)
{
    Event e;
    e.offset = cursor.offset();
    tick += cursor.vlq("an event's delta time");
    e.tick = tick;
    const size_t statusOffset = cursor.offset();
    // Peeked, not taken, because a byte below 0x80 is already the first data byte of a message
    // under running status and must stay for the data loop. In 90 3C 40 00 3C 00 the second event
    // has delta 00, finds 3C and reuses 0x90.
    uint8_t status = cursor.peek("an event");
    if (status < 0x80)
    {
        // 0 can stand for "no status yet" because a stored status is 0x80 or more.
        if (runningStatus == 0)
            throw SmfError(statusOffset,
                           "running status (data byte " + hex(status) + ") with no status before it");
        status = runningStatus;
    }
    else
        cursor.u8("an event");

    if (status < 0xF0)
    {
        runningStatus = status;
        e.kind = EventKind::Channel;
        e.status = status;
        for (int i = 0; i < Event::dataBytes(status); ++i)
        {
            const size_t at = cursor.offset();
            e.data[i] = cursor.u8("a channel message");
            // Data bytes have the top bit clear. A set bit means the message was cut short and
            // another one begins here.
            if (e.data[i] >= 0x80)
                throw SmfError(at, "a status byte " + hex(e.data[i]) + " where the channel message " +
                                       hex(status) + " has its data");
        }
    }
    else if (status == 0xF0 || status == 0xF7)
    {
        e.kind = status == 0xF0 ? EventKind::SysEx : EventKind::Escape;
        e.status = status;
        const uint32_t length = cursor.vlq("a SysEx length");
        const size_t at = cursor.offset();
        // Measured against the rest of this track, not of the file, and before take, so that the
        // message can give both numbers.
        if (length > cursor.left())
            throw SmfError(at, "a SysEx length of " + std::to_string(length) + " runs past its track (" +
                                   std::to_string(cursor.left()) + " bytes left)");
        const auto payload = cursor.take(length, "a SysEx event");
        e.payload.assign(payload.begin(), payload.end());
    }
    else if (status == 0xFF)
    {
        e.kind = EventKind::Meta;
        // For a meta event `status` holds the type byte, not 0xFF. The writer and the tempo map
        // rely on this.
        e.status = cursor.u8("a meta event");
        const uint32_t length = cursor.vlq("a meta length");
        const size_t at = cursor.offset();
        if (length > cursor.left())
            throw SmfError(at, "a meta length of " + std::to_string(length) + " runs past its track (" +
                                   std::to_string(cursor.left()) + " bytes left)");
        const int fixed = fixedMetaLength(e.status);
        // The test for fixed >= 0 comes first, as -1 cast to unsigned would match no real length
        // and refuse every other meta type.
        if (fixed >= 0 && length != static_cast<uint32_t>(fixed))
            throw SmfError(at, "a meta event of type " + hex(e.status) + " with " + std::to_string(length) +
                                   " bytes, where it has " + std::to_string(fixed));
        const auto payload = cursor.take(length, "a meta event");
        e.payload.assign(payload.begin(), payload.end());
        // The length check above has made sure a tempo has three bytes, so these indexes are in
        // range.
        if (e.status == meta::kTempo && e.payload[0] == 0 && e.payload[1] == 0 && e.payload[2] == 0)
            throw SmfError(at, "a tempo of 0 microseconds per quarter note");
    }
    else
        throw SmfError(statusOffset, "status " + hex(status) + ", which has no place in a MIDI file");
    // Reached only once the whole event has passed its checks.
    track.events.push_back(std::move(e));
}

// `fileOffset` is where the body starts in the file; with it the cursor reports file offsets
// although it sees the body alone.
Track readTrack(std::span<const uint8_t> bytes, size_t fileOffset)
{
    ByteCursor cursor(bytes, fileOffset);
    Track track;
    uint8_t runningStatus = 0;
    uint64_t tick = 0;
    while (!cursor.atEnd())
    {
        // Looked up again on each pass, since appending an event can move the vector's storage.
        // The test runs only while bytes are left, so an end of track as the very last event is
        // accepted.
        const Event* last = track.events.empty() ? nullptr : &track.events.back();
        if (last && last->kind == EventKind::Meta && last->status == meta::kEndOfTrack)
            throw SmfError(cursor.offset(), "the track goes on after its end-of-track event");
        readEvent(cursor, runningStatus, tick, track);
    }
    return track;
}

} // namespace

File readSmf(std::span<const uint8_t> bytes)
{
    ByteCursor file(bytes, 0);
    // The size is tested first, so the four index reads stay within the input.
    if (bytes.size() < 4 || bytes[0] != 'M' || bytes[1] != 'T' || bytes[2] != 'h' || bytes[3] != 'd')
        throw SmfError(0, "not a Standard MIDI File (it does not start with \"MThd\")");
    file.take(4, "the header");
    const uint32_t headerLength = file.u32("the header");
    if (headerLength < 6)
        throw SmfError(4, "a header of " + std::to_string(headerLength) + " bytes, where it has 6");
    // With at least 6 bytes declared and all of them present, the three fields and the skip below
    // cannot run out of bytes.
    if (headerLength > file.left())
        throw SmfError(4, "a header length of " + std::to_string(headerLength) +
                              " runs past the end of the file (" + std::to_string(file.left()) +
                              " bytes left)");
    File content;
    content.format = file.u16("the header");
    const uint32_t trackCount = file.u16("the header");
    const uint32_t word = file.u16("the header");
    // Steps over whatever a longer header adds: a length of 8 skips 2 bytes, a length of 6 skips
    // none. The chunks start after it.
    file.take(headerLength - 6, "the header");
    // The offsets in these errors are fixed by the layout: 4 bytes of id and 4 of length put the
    // format at 8, the track count at 10 and the division at 12.
    if (content.format == 2)
        throw SmfError(8, "format 2 (independent patterns) is not read here; formats 0 and 1 are");
    if (content.format > 2)
        throw SmfError(8, "format " + std::to_string(content.format) + " is no MIDI file format");
    if (content.format == 0 && trackCount != 1)
        throw SmfError(10, "a format 0 file of " + std::to_string(trackCount) + " tracks, where it has one");
    std::string why;
    const auto division = Division::fromWord(word, why);
    if (!division)
        throw SmfError(12, why);
    content.division = *division;

    while (!file.atEnd())
    {
        const size_t chunkStart = file.offset();
        const auto id = file.take(4, "a chunk header");
        const uint32_t length = file.u32("a chunk header");
        if (length > file.left())
            throw SmfError(chunkStart + 4, "a chunk length of " + std::to_string(length) +
                                               " runs past the end of the file (" +
                                               std::to_string(file.left()) + " bytes left)");
        const size_t bodyStart = file.offset();
        // Taken whole before the id is looked at, so the cursor stands at the next chunk whatever
        // this one is.
        const auto body = file.take(length, "a chunk");
        if (id[0] == 'M' && id[1] == 'T' && id[2] == 'r' && id[3] == 'k')
            content.tracks.push_back(readTrack(body, bodyStart));
        // Any other chunk is skipped, as the file standard asks.
    }
    // Only MTrk chunks are counted, so a skipped chunk does not make up for a missing track.
    if (content.tracks.size() < trackCount)
        throw SmfError(bytes.size(), "the header names " + std::to_string(trackCount) +
                                         " tracks, the file ends after " +
                                         std::to_string(content.tracks.size()));
    return content;
}

} // namespace kiv::smf
