// Writer and reader of the controller's UI-state chunk.
#include "framework/controller/ui_state_chunk.h"

#include "framework/byte_packing.h"

namespace kiv
{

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
    ByteWriter chunk(bytes, sizeof bytes);
    chunk.raw(kTag, sizeof kTag);
    chunk.u32(kUiStateVersion);
    chunk.f64(uiScale);
    return chunk.writeTo(stream) ? kResultOk : Steinberg::kInternalError;
}

bool readUiState(Steinberg::IBStream& stream, double& uiScale)
{
    int64 start = 0;
    const bool told = stream.tell(&start) == kResultOk;

    uint8_t bytes[kUiStateBytes] = {};
    if (ByteReader::readFully(stream, bytes, sizeof bytes))
    {
        ByteReader chunk(bytes, sizeof bytes);
        const bool tagged = chunk.match(kTag, sizeof kTag);
        // Only the low 16 bits of the version count; bytes 6 and 7 are left for later use.
        const uint16_t version = chunk.u16();
        chunk.u16();
        const double stored = chunk.f64();
        if (tagged && version >= 1)
        {
            uiScale = stored;
            return true;
        }
    }
    if (told)
        stream.seek(start, Steinberg::IBStream::kIBSeekSet, nullptr);
    return false;
}

} // namespace kiv
