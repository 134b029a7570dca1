// Test files built from bytes: a header and track chunks with their lengths filled in.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace kiv::smf::test
{

using Bytes = std::vector<uint8_t>;

// "MThd" with its length 6, format, track count and division word.
Bytes header(uint32_t format, uint32_t tracks, uint32_t division);
// "MTrk", the body's length and the body.
Bytes trackChunk(const Bytes& body);
Bytes join(std::initializer_list<Bytes> parts);
// A file of one track, format 0, 480 ticks a quarter.
Bytes oneTrack(const Bytes& body);
// The bytes of a file on disk.
Bytes fileBytes(const std::string& path);

} // namespace kiv::smf::test
