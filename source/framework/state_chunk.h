// The processor's state chunk "KVPS": a versioned list of (parameter identifier, normalised value).
#pragma once

#include "pluginterfaces/base/ibstream.h"

#include <cstddef>
#include <cstdint>

namespace kiv
{

constexpr uint32_t kStateMagic = 0x4B565053; // in file order the bytes 53 50 56 4B ("SPVK")
constexpr uint32_t kStateVersion = 1;
constexpr size_t kStateHeaderBytes = 12;
constexpr size_t kStateEntryBytes = 12;

struct StateEntry
{
    uint32_t id = 0;
    double value = 0.0;
};

struct StateReadResult
{
    bool ok = false;
    uint32_t version = 0;
    size_t count = 0; // entries kept in the destination, at most its capacity
};

// Writes the header in one call, then each entry as identifier and value, one call each.
Steinberg::tresult writeState(Steinberg::IBStream* stream, uint32_t version, const StateEntry* entries,
                              size_t count);

// Reads a whole chunk, asking again after a short read; entries beyond the capacity are read and
// discarded. When the stream fails or ends inside the chunk, the result is not ok and holds no entries.
// Stops right after the last entry.
StateReadResult readState(Steinberg::IBStream* stream, StateEntry* destination, size_t capacity);

} // namespace kiv
