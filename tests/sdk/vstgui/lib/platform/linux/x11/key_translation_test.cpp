// X11 keysyms as virtual keys and characters, and the modifier bits of X events.
#include "vstgui/lib/platform/linux/x11/key_translation.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

using namespace VSTGUI;
using namespace VSTGUI::X11;

namespace
{

TEST(KeyTranslationTest, KeysymsGiveVirtualKeysAndCharacters)
{
    struct Case
    {
        uint32_t keysym;
        VirtualKey virt;
        char32_t character;
    };
    const Case cases[] = {
        {XK_a, VirtualKey::None, U'a'},
        {XK_A, VirtualKey::None, U'A'},
        {XK_5, VirtualKey::None, U'5'},
        {XK_adiaeresis, VirtualKey::None, U'\u00e4'},
        {0x010020ac, VirtualKey::None, U'\u20ac'}, // the euro sign as a Unicode keysym
        {XK_space, VirtualKey::Space, U' '},
        {XK_Return, VirtualKey::Return, 0},
        {XK_KP_Enter, VirtualKey::Enter, 0},
        {XK_Escape, VirtualKey::Escape, 0},
        {XK_BackSpace, VirtualKey::Back, 0},
        {XK_Tab, VirtualKey::Tab, 0},
        {XK_ISO_Left_Tab, VirtualKey::Tab, 0},
        {XK_Left, VirtualKey::Left, 0},
        {XK_Right, VirtualKey::Right, 0},
        {XK_Up, VirtualKey::Up, 0},
        {XK_Down, VirtualKey::Down, 0},
        {XK_KP_Up, VirtualKey::Up, 0},
        {XK_Prior, VirtualKey::PageUp, 0},
        {XK_Next, VirtualKey::PageDown, 0},
        {XK_Home, VirtualKey::Home, 0},
        {XK_End, VirtualKey::End, 0},
        {XK_Delete, VirtualKey::Delete, 0},
        {XK_KP_7, VirtualKey::NumPad7, U'7'},
        {XK_KP_Add, VirtualKey::Add, U'+'},
        {XK_F1, VirtualKey::F1, 0},
        {XK_F12, VirtualKey::F12, 0},
        {XK_Shift_L, VirtualKey::ShiftModifier, 0},
        {XK_Control_R, VirtualKey::ControlModifier, 0},
        {XK_Alt_L, VirtualKey::AltModifier, 0},
        {XK_dead_acute, VirtualKey::None, 0},
        {0, VirtualKey::None, 0},
    };
    for (const auto& c : cases)
    {
        const TranslatedKey key = translateKeysym(c.keysym);
        EXPECT_EQ(key.virt, c.virt) << std::hex << c.keysym;
        EXPECT_EQ(key.character, c.character) << std::hex << c.keysym;
    }
}

TEST(KeyTranslationTest, StateBitsGiveModifiers)
{
    EXPECT_TRUE(modifiersFromState(0).empty());
    EXPECT_TRUE(modifiersFromState(XCB_MOD_MASK_SHIFT).is(ModifierKey::Shift));
    EXPECT_TRUE(modifiersFromState(XCB_MOD_MASK_CONTROL).is(ModifierKey::Control));
    EXPECT_TRUE(modifiersFromState(XCB_MOD_MASK_1).is(ModifierKey::Alt));
    EXPECT_TRUE(modifiersFromState(XCB_MOD_MASK_4).is(ModifierKey::Super));
    // Caps Lock, Num Lock and the button bits are no modifier keys.
    EXPECT_TRUE(modifiersFromState(XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2 | XCB_BUTTON_MASK_1).empty());
    const Modifiers both = modifiersFromState(XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL);
    EXPECT_TRUE(both.has(ModifierKey::Shift));
    EXPECT_TRUE(both.has(ModifierKey::Control));
}

} // namespace
