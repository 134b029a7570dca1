// Writer and reader of the controller's UI-state chunk.
#include "framework/controller/ui_state_chunk.h"

#include <cstring>

namespace kiv
{

using Steinberg::int32;
using Steinberg::int64;
using Steinberg::kResultOk;
using Steinberg::tresult;

namespace
{
constexpr uint8_t kTag[4] = {'K', 'V', 'U', 'I'};
}

tresult writeUiState(Steinberg::IBStream& stream, double uiScale)
{
    uint8_t bytes[kUiStateBytes];
    std::memcpy(bytes, kTag, 4);
    for (int i = 0; i < 4; ++i)
        bytes[4 + i] = static_cast<uint8_t>(kUiStateVersion >> (8 * i));
    uint64_t bits;
    std::memcpy(&bits, &uiScale, 8);
    for (int i = 0; i < 8; ++i)
        bytes[8 + i] = static_cast<uint8_t>(bits >> (8 * i));
    int32 written = 0;
    if (stream.write(bytes, static_cast<int32>(kUiStateBytes), &written) != kResultOk ||
        written != static_cast<int32>(kUiStateBytes))
        return Steinberg::kInternalError;
    return kResultOk;
}

bool readUiState(Steinberg::IBStream& stream, double& uiScale)
{
    int64 start = 0;
    const bool told = stream.tell(&start) == kResultOk;

    uint8_t bytes[kUiStateBytes] = {};
    int32 got = 0;
    while (got < static_cast<int32>(kUiStateBytes))
    {
        const int32 wanted = static_cast<int32>(kUiStateBytes) - got;
        int32 n = 0;
        if (stream.read(bytes + got, wanted, &n) != kResultOk || n <= 0 || n > wanted)
            break;
        got += n;
    }
    // Only the low 16 bits of the version count; bytes 6 and 7 are left for later use.
    const unsigned version = bytes[4] | (bytes[5] << 8);
    if (got == static_cast<int32>(kUiStateBytes) && std::memcmp(bytes, kTag, 4) == 0 && version >= 1)
    {
        uint64_t bits = 0;
        for (int i = 0; i < 8; ++i)
            bits |= static_cast<uint64_t>(bytes[8 + i]) << (8 * i);
        std::memcpy(&uiScale, &bits, 8);
        return true;
    }
    if (told)
        stream.seek(start, Steinberg::IBStream::kIBSeekSet, nullptr);
    return false;
}

} // namespace kiv
