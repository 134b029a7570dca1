// defaultCcName: the built-in short names of the MIDI controller numbers.
#include "framework/gui/default_cc_name.h"

#include <array>

namespace kiv::gui
{

namespace
{

// Null entries are the numbers without a name.
constexpr std::array<const char*, 128> makeNames()
{
    // Value initialisation makes all 128 entries null, so a number not assigned below, such as 3
    // or 9, counts as unnamed.
    std::array<const char*, 128> n{};
    n[0] = "Bank Sel (MSB)";
    n[1] = "Mod (MSB)";
    n[2] = "Breath (MSB)";
    n[4] = "Foot Pedal (MSB)";
    n[5] = "Porta (MSB)";
    n[6] = "Data Entry (MSB)";
    n[7] = "Volume (MSB)";
    n[8] = "Balance (MSB)";
    n[10] = "Pan (MSB)";
    n[11] = "Expr (MSB)";
    n[12] = "FX Ctrl 1 (MSB)";
    n[13] = "FX Ctrl 2 (MSB)";
    n[16] = "GP 1 (MSB)";
    n[17] = "GP 2 (MSB)";
    n[18] = "GP 3 (MSB)";
    n[19] = "GP 4 (MSB)";
    // In MIDI the fine half of controllers 0 to 31 sits 32 higher, so 7 pairs with 39 and 10 with
    // 42. A changed name in one block needs the same change in the other. Numbers 16 to 19 have no
    // named partner here, so 48 to 51 fall back to the numbered form.
    n[32] = "Bank Sel (LSB)";
    n[33] = "Mod (LSB)";
    n[34] = "Breath (LSB)";
    n[36] = "Foot Pedal (LSB)";
    n[37] = "Porta (LSB)";
    n[38] = "Data Entry (LSB)";
    n[39] = "Volume (LSB)";
    n[40] = "Balance (LSB)";
    n[42] = "Pan (LSB)";
    n[43] = "Expr (LSB)";
    n[44] = "FX Ctrl 1 (LSB)";
    n[45] = "FX Ctrl 2 (LSB)";
    n[64] = "Sustain";
    n[65] = "Portamento";
    n[66] = "Sostenuto";
    n[67] = "Soft Pedal";
    n[68] = "Legato";
    n[69] = "Hold 2";
    n[70] = "Sound Variation";
    n[71] = "Resonance";
    n[72] = "Release Time";
    n[73] = "Attack Time";
    n[74] = "Brightness";
    n[75] = "Sound Ctrl 6";
    n[76] = "Sound Ctrl 7";
    n[77] = "Sound Ctrl 8";
    n[78] = "Sound Ctrl 9";
    n[79] = "Sound Ctrl 10";
    n[80] = "Gen Purpose 5";
    n[81] = "Gen Purpose 6";
    n[82] = "Gen Purpose 7";
    n[83] = "Gen Purpose 8";
    n[91] = "Reverb Send";
    n[92] = "Tremolo Depth";
    n[93] = "Chorus Send";
    n[94] = "Celeste Depth";
    n[95] = "Phaser Depth";
    n[96] = "Data Inc";
    n[97] = "Data Dec";
    // For these two pairs the LSB has the lower number, the reverse of the blocks above.
    n[98] = "NRPN (LSB)";
    n[99] = "NRPN (MSB)";
    n[100] = "RPN (LSB)";
    n[101] = "RPN (MSB)";
    return n;
}

// The table is built at compile time, so it is ready even for code that runs during static
// initialisation.
constexpr std::array<const char*, 128> kNames = makeNames();

} // namespace

std::string defaultCcName(int32_t cc)
{
    // The range tests come first and guard the index, and the null test last keeps a null pointer
    // out of the std::string constructor. So 7 gives "Volume (MSB)", while 3 gives "CC 3", 128
    // gives "CC 128" and -1 gives "CC -1".
    if (cc >= 0 && cc < static_cast<int32_t>(kNames.size()) && kNames[static_cast<size_t>(cc)])
        return kNames[static_cast<size_t>(cc)];
    return "CC " + std::to_string(cc);
}

} // namespace kiv::gui
