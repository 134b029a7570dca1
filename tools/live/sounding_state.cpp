// SoundingState: channel messages tracked per channel, and the closing events written from them.
#include "live/sounding_state.h"

namespace kiv::live
{

// Tracks, per channel, what the output last sent, and on request writes the messages that finish
// it. Controllers are stored as value + 1, so 0 means none seen yet. Whatever the port accepts in
// close goes back through sent, so a later close does not repeat it.
void SoundingState::sent(const uint8_t* bytes, size_t size) noexcept
{
    if (size < 3 || bytes[1] >= 128)
        return;
    const int channel = bytes[0] & 0x0F;
    const int kind = bytes[0] & 0xF0;
    if (kind == 0xB0) // the commonest first
    {
        if (bytes[2] < 128)
            output[channel][bytes[1]] = static_cast<uint8_t>(bytes[2] + 1);
    }
    else if (kind == 0x90)
        notes[channel][bytes[1]] = bytes[2] != 0;
    else if (kind == 0x80)
        notes[channel][bytes[1]] = false;
}

int64_t SoundingState::close(MidiOutput& out, uint32_t frame, Ending ending) noexcept
{
    int64_t refused = 0;
    const auto send = [&](uint8_t status, int data1, int data2)
    {
        const uint8_t bytes[3] = {status, static_cast<uint8_t>(data1), static_cast<uint8_t>(data2)};
        if (out.write(frame, bytes, 3))
            sent(bytes, 3);
        else
            ++refused;
    };
    for (int channel = 0; channel < 16; ++channel)
    {
        const auto status = static_cast<uint8_t>(channel);
        // An input of 100 is stored as 101 and sent as 100. An output that never sent this
        // controller holds 0, so it differs too.
        for (int cc = 0; cc < 128; ++cc)
            if (cc != kSustain && input[channel][cc] != 0 && input[channel][cc] != output[channel][cc])
                send(0xB0 | status, cc, input[channel][cc] - 1);
        if (ending == Ending::kControllers)
            continue;
        for (int note = 0; note < 128; ++note)
            if (notes[channel][note])
                send(0x80 | status, note, 0);
        // Above 64 in store means a value of 64 or more, pedal down: 64 is kept as 65.
        if (output[channel][kSustain] > 64)
            send(0xB0 | status, kSustain, 0);
    }
    return refused;
}

} // namespace kiv::live
