// Windows keys as the frame's keyboard events see them: virtual keys, fallback characters, mouse modifiers.
#include "vstgui/lib/platform/win32/window/key_translation.h"

#include <gtest/gtest.h>

using namespace VSTGUI;
using namespace VSTGUI::Win32;

namespace
{

// The extended flag belongs to a key's identity: the main Return key and the keypad's Enter share
// VK_RETURN, so the code stands twice in the table with two results. Keys that type a letter or
// digit give None and leave the event to its character, yet Space and the keypad digits have
// virtual keys of their own. F13 gives None where F12 is still mapped.
TEST(Win32KeyTranslationTest, VirtualKeyCodesGiveVirtualKeys)
{
    struct Case
    {
        uint32_t vk;
        bool extended;
        VirtualKey virt;
    };
    const Case cases[] = {
        {VK_RETURN, false, VirtualKey::Return},
        {VK_RETURN, true, VirtualKey::Enter},
        {VK_ESCAPE, false, VirtualKey::Escape},
        {VK_BACK, false, VirtualKey::Back},
        {VK_TAB, false, VirtualKey::Tab},
        {VK_SPACE, false, VirtualKey::Space},
        {VK_LEFT, true, VirtualKey::Left},
        {VK_DOWN, true, VirtualKey::Down},
        {VK_PRIOR, true, VirtualKey::PageUp},
        {VK_NEXT, true, VirtualKey::PageDown},
        {VK_DELETE, true, VirtualKey::Delete},
        {VK_NUMPAD0, false, VirtualKey::NumPad0},
        {VK_NUMPAD9, false, VirtualKey::NumPad9},
        {VK_MULTIPLY, false, VirtualKey::Multiply},
        {VK_DIVIDE, true, VirtualKey::Divide},
        {VK_F1, false, VirtualKey::F1},
        {VK_F12, false, VirtualKey::F12},
        {VK_SHIFT, false, VirtualKey::ShiftModifier},
        {VK_CONTROL, true, VirtualKey::ControlModifier},
        {VK_MENU, false, VirtualKey::AltModifier},
        {'A', false, VirtualKey::None},
        {'7', false, VirtualKey::None},
        {VK_F13, false, VirtualKey::None},
    };
    // The cases share one assertion, so the message has to name the code and the flag of the row
    // that failed.
    for (const auto& c : cases)
        EXPECT_EQ(virtualKeyOf(c.vk, c.extended), c.virt) << "vk " << c.vk << (c.extended ? " extended" : "");
}

// Shift and Caps Lock cancel each other: 'A' with one of them gives U'A', with both or neither
// U'a'. Keys that type nothing, such as F1 or Shift itself, give 0.
TEST(Win32KeyTranslationTest, LettersWithoutATranslationFollowShiftAndCapsLock)
{
    struct Case
    {
        uint32_t vk;
        bool shift;
        bool capsLock;
        char32_t character;
    };
    const Case cases[] = {
        {'A', false, false, U'a'},  {'A', true, false, U'A'},  {'A', false, true, U'A'},
        {'A', true, true, U'a'},    {'Z', false, false, U'z'}, {VK_F1, false, false, 0},
        {VK_SHIFT, true, false, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fallbackCharacter(c.vk, c.shift, c.capsLock), c.character)
            << "vk " << c.vk << " shift " << c.shift << " caps " << c.capsLock;
    EXPECT_EQ(fallbackCharacter('5', false, false), U'5') << "the layout's digit";
}

TEST(Win32KeyTranslationTest, MouseFlagsGiveShiftAndControl)
{
    EXPECT_TRUE(modifiersFromMouseFlags(MK_SHIFT).has(ModifierKey::Shift));
    EXPECT_TRUE(modifiersFromMouseFlags(MK_CONTROL).has(ModifierKey::Control));
    // Windows packs buttons and modifiers into one flag word, so the left button's bit must
    // neither hide Shift and Control here nor pass for one of them below.
    const Modifiers both = modifiersFromMouseFlags(MK_SHIFT | MK_CONTROL | MK_LBUTTON);
    EXPECT_TRUE(both.has(ModifierKey::Shift));
    EXPECT_TRUE(both.has(ModifierKey::Control));
    EXPECT_FALSE(modifiersFromMouseFlags(MK_LBUTTON).has(ModifierKey::Shift));
    EXPECT_FALSE(modifiersFromMouseFlags(MK_LBUTTON).has(ModifierKey::Control));
}

} // namespace
