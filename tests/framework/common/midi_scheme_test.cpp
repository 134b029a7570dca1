// The MIDI-over-parameter scheme: identifiers, decoding, titles and the eight-byte map row.
#include "framework/midi_scheme.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace kiv
{
namespace
{

// Pins the arithmetic that packs a MIDI source or a catch slot together with a channel into one
// parameter identifier, and then the forms derived from that identifier. Encoders and decoders are
// checked against the same literals, so a matching error in both directions still shows up. The
// map row is held to fixed bytes, to its decoded fields and to a 64-bit number, and the hidden
// titles to literal text.
TEST(MidiScheme, IdentifiersAndTheirDecoding)
{
    struct Case
    {
        ParamID id;
        bool thru, catchId;
        int32_t sourceOrSlot, channel;
    };
    // The table sits on the range edges: 0x10000 and 0x1007F end the catch range, 0x20000 and
    // 0x2081F the pass-through range, and their outer neighbours must belong to neither. An
    // identifier is base + 16 * (source or slot) + channel, so 0x10025 is slot 2 on channel 5.
    const Case cases[] = {
        {0x20000, true, false, 0, 0},    {0x200B0, true, false, 11, 0},   {0x20810, true, false, 129, 0},
        {0x2080F, true, false, 128, 15}, {0x2081F, true, false, 129, 15}, {0x10000, false, true, 0, 0},
        {0x1007F, false, true, 7, 15},   {0x10025, false, true, 2, 5},    {0x20820, false, false, 0, 0},
        {0x1FFFF, false, false, 0, 0},   {0x10080, false, false, 0, 0},   {0xFFFF, false, false, 0, 0},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(isThruParamId(c.id), c.thru) << std::hex << c.id;
        EXPECT_EQ(isCatchParamId(c.id), c.catchId) << std::hex << c.id;
        EXPECT_EQ(isReservedParamId(c.id), c.thru || c.catchId) << std::hex << c.id;
        if (c.thru)
        {
            EXPECT_EQ(thruSourceOf(c.id), c.sourceOrSlot);
            EXPECT_EQ(thruParamId(c.sourceOrSlot, c.channel), c.id);
        }
        if (c.catchId)
        {
            EXPECT_EQ(catchSlotOf(c.id), c.sourceOrSlot);
            EXPECT_EQ(catchParamId(c.sourceOrSlot, c.channel), c.id);
        }
        if (c.thru || c.catchId)
        {
            EXPECT_EQ(channelOf(c.id), c.channel);
        }
    }
    // 130 sources (0 to 129) times 16 channels.
    EXPECT_EQ(kThruParamLast - kThruParamBase + 1, 2080u);
    EXPECT_EQ(hiddenParamDefault(kSourcePitchBend), 0.5);
    EXPECT_EQ(hiddenParamDefault(kSourcePressure), 0.0);
}

TEST(MidiScheme, ThePassThroughRowComesFromTheIdentifier)
{
    // The offset 0x4A5 is 74 * 16 + 5.
    const CcMapRow row = thruRowFor(0x204A5);
    EXPECT_EQ(row.paramId, 0x204A5u);
    EXPECT_EQ(row.channel, 5);
    EXPECT_EQ(row.reserved, 0);
    EXPECT_EQ(row.source, 74);
}

TEST(MidiScheme, MapRowsAreEightLittleEndianBytes)
{
    // The third row goes beyond real slots and channels to show that encoding keeps the fields as
    // given; its source of -1 fills both bytes with 0xFF.
    const CcMapRow rows[] = {{0x10025, 5, 0, 74}, {0x1007F, 15, 0, 129}, {0xA1B2C3D4, 200, 9, -1}};
    const uint8_t expected[][8] = {{0x25, 0x00, 0x01, 0x00, 5, 0, 74, 0},
                                   {0x7F, 0x00, 0x01, 0x00, 15, 0, 129, 0},
                                   {0xD4, 0xC3, 0xB2, 0xA1, 200, 9, 0xFF, 0xFF}};
    for (size_t k = 0; k < std::size(rows); ++k)
    {
        uint8_t bytes[8] = {};
        encodeMapRow(rows[k], bytes);
        EXPECT_EQ(std::memcmp(bytes, expected[k], 8), 0) << k;
        const CcMapRow back = decodeMapRow(bytes);
        EXPECT_EQ(back.paramId, rows[k].paramId);
        EXPECT_EQ(back.channel, rows[k].channel);
        EXPECT_EQ(back.reserved, rows[k].reserved);
        EXPECT_EQ(back.source, rows[k].source);
        uint64_t asNumber = 0;
        // Going from byte 7 down makes byte 0 the lowest, so the first row becomes
        // 0x004A'0005'0001'0025.
        for (int i = 7; i >= 0; --i)
            asNumber = (asNumber << 8) | expected[k][i];
        EXPECT_EQ(mapRowAsU64(rows[k]), asNumber);
    }
}

TEST(MidiScheme, HiddenParameterTitles)
{
    struct Case
    {
        bool thru;
        int32_t sourceOrSlot, channel;
        const char* title;
    };
    // Slots are printed from zero but channels from one, and sources 128 and 129 are named instead
    // of numbered.
    const Case cases[] = {
        {false, 0, 0, "CC Catch s0 ch1"},      {false, 3, 15, "CC Catch s3 ch16"},
        {true, 11, 0, "Thru CC 11 ch 1"},      {true, 128, 15, "Thru Pressure ch 16"},
        {true, 129, 0, "Thru PitchBend ch 1"}, {true, 127, 9, "Thru CC 127 ch 10"},
    };
    for (const Case& c : cases)
    {
        char text[kHiddenTitleCapacity];
        if (c.thru)
            formatThruTitle(c.sourceOrSlot, c.channel, text);
        else
            formatCatchTitle(c.sourceOrSlot, c.channel, text);
        EXPECT_EQ(std::string(text), c.title);
    }
}

} // namespace
} // namespace kiv
