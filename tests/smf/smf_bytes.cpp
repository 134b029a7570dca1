// Test files built from bytes.
#include "smf_bytes.h"

#include <fstream>
#include <iterator>

namespace kiv::smf::test
{

// Builds MIDI files in memory from parts: header lays out the 14-byte header chunk, trackChunk
// puts a length in front of a body, join concatenates parts in the order given, and oneTrack
// combines the three. Numbers are stored high byte first, and header keeps just the low 16 bits of
// its arguments. Nothing is checked, so a malformed body or an odd header goes through as given.
Bytes header(uint32_t format, uint32_t tracks, uint32_t division)
{
    return {'M',
            'T',
            'h',
            'd',
            0,
            0,
            0,
            6,
            static_cast<uint8_t>(format >> 8),
            static_cast<uint8_t>(format),
            static_cast<uint8_t>(tracks >> 8),
            static_cast<uint8_t>(tracks),
            static_cast<uint8_t>(division >> 8),
            static_cast<uint8_t>(division)};
}

Bytes trackChunk(const Bytes& body)
{
    const auto n = static_cast<uint32_t>(body.size());
    Bytes out = {'M', 'T', 'r', 'k'};
    // Most significant byte first: a body of 8 bytes gets the length 00 00 00 08.
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(n >> shift));
    for (uint8_t b : body)
        out.push_back(b);
    return out;
}

Bytes join(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

Bytes oneTrack(const Bytes& body)
{
    return join({header(0, 1, 480), trackChunk(body)});
}

Bytes fileBytes(const std::string& path)
{
    // A path that cannot be opened gives an empty vector, not an error.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace kiv::smf::test
