// X11 keys as the frame's keyboard events see them: keysym choice, virtual key, character and modifiers.
#include "key_translation.h"

#include <X11/keysym.h>
#include <xcb/xcb_keysyms.h>

#include <array>
#include <utility>

namespace VSTGUI::X11
{

namespace
{
// Turns a key press into what the frame's events need, in steps that share no state.
// keysymForKey() picks one of a key's first two keysyms from the Shift, Caps Lock and Num Lock
// bits, and translateKeysym() maps a keysym to a virtual key, a character or both.
// modifiersFromState() reads the same state bits separately for the event's modifiers.
constexpr uint16_t kNumLockMask = XCB_MOD_MASK_2;

struct KeyRow
{
    uint32_t keysym;
    VirtualKey virt;
    char32_t character;
};

// Searched before the ranges in translateKeysym(), so a row wins over them: space also lies in the
// Latin-1 range but comes out as VirtualKey::Space. A character of 0 means the key types nothing.
constexpr std::array kKeyTable{
    KeyRow{XK_BackSpace, VirtualKey::Back, 0},
    KeyRow{XK_Tab, VirtualKey::Tab, 0},
    KeyRow{XK_ISO_Left_Tab, VirtualKey::Tab, 0},
    KeyRow{XK_Clear, VirtualKey::Clear, 0},
    KeyRow{XK_Return, VirtualKey::Return, 0},
    KeyRow{XK_Pause, VirtualKey::Pause, 0},
    KeyRow{XK_Escape, VirtualKey::Escape, 0},
    KeyRow{XK_space, VirtualKey::Space, U' '},
    KeyRow{XK_KP_Space, VirtualKey::Space, U' '},
    KeyRow{XK_End, VirtualKey::End, 0},
    KeyRow{XK_KP_End, VirtualKey::End, 0},
    KeyRow{XK_Home, VirtualKey::Home, 0},
    KeyRow{XK_KP_Home, VirtualKey::Home, 0},
    KeyRow{XK_Left, VirtualKey::Left, 0},
    KeyRow{XK_KP_Left, VirtualKey::Left, 0},
    KeyRow{XK_Up, VirtualKey::Up, 0},
    KeyRow{XK_KP_Up, VirtualKey::Up, 0},
    KeyRow{XK_Right, VirtualKey::Right, 0},
    KeyRow{XK_KP_Right, VirtualKey::Right, 0},
    KeyRow{XK_Down, VirtualKey::Down, 0},
    KeyRow{XK_KP_Down, VirtualKey::Down, 0},
    KeyRow{XK_Prior, VirtualKey::PageUp, 0},
    KeyRow{XK_KP_Prior, VirtualKey::PageUp, 0},
    KeyRow{XK_Next, VirtualKey::PageDown, 0},
    KeyRow{XK_KP_Next, VirtualKey::PageDown, 0},
    KeyRow{XK_Select, VirtualKey::Select, 0},
    KeyRow{XK_Print, VirtualKey::Print, 0},
    KeyRow{XK_KP_Enter, VirtualKey::Enter, 0},
    KeyRow{XK_Insert, VirtualKey::Insert, 0},
    KeyRow{XK_KP_Insert, VirtualKey::Insert, 0},
    KeyRow{XK_Delete, VirtualKey::Delete, 0},
    KeyRow{XK_KP_Delete, VirtualKey::Delete, 0},
    KeyRow{XK_Help, VirtualKey::Help, 0},
    KeyRow{XK_KP_Multiply, VirtualKey::Multiply, U'*'},
    KeyRow{XK_KP_Add, VirtualKey::Add, U'+'},
    KeyRow{XK_KP_Separator, VirtualKey::Separator, U','},
    KeyRow{XK_KP_Subtract, VirtualKey::Subtract, U'-'},
    KeyRow{XK_KP_Decimal, VirtualKey::Decimal, U'.'},
    KeyRow{XK_KP_Divide, VirtualKey::Divide, U'/'},
    KeyRow{XK_KP_Equal, VirtualKey::Equals, U'='},
    KeyRow{XK_Num_Lock, VirtualKey::NumLock, 0},
    KeyRow{XK_Scroll_Lock, VirtualKey::Scroll, 0},
    KeyRow{XK_Shift_L, VirtualKey::ShiftModifier, 0},
    KeyRow{XK_Shift_R, VirtualKey::ShiftModifier, 0},
    KeyRow{XK_Control_L, VirtualKey::ControlModifier, 0},
    KeyRow{XK_Control_R, VirtualKey::ControlModifier, 0},
    KeyRow{XK_Alt_L, VirtualKey::AltModifier, 0},
    KeyRow{XK_Alt_R, VirtualKey::AltModifier, 0},
    KeyRow{XK_Meta_L, VirtualKey::AltModifier, 0},
    KeyRow{XK_Meta_R, VirtualKey::AltModifier, 0},
};
} // namespace

uint32_t keysymForKey(xcb_key_symbols_t* symbols, xcb_keycode_t keycode, uint16_t state)
{
    if (symbols == nullptr)
        return XCB_NO_SYMBOL;
    const bool shift = (state & XCB_MOD_MASK_SHIFT) != 0;
    const bool capsLock = (state & XCB_MOD_MASK_LOCK) != 0;
    // Keypad digits sit in the second column: with Num Lock the 7 key gives XK_KP_7, and with
    // Shift as well XK_KP_Home.
    const xcb_keysym_t shifted = xcb_key_symbols_get_keysym(symbols, keycode, 1);
    // Num Lock turns the keypad to digits; Shift turns it back.
    if ((state & kNumLockMask) != 0 && xcb_is_keypad_key(shifted))
        return shift ? xcb_key_symbols_get_keysym(symbols, keycode, 0) : shifted;
    const xcb_keysym_t plain = xcb_key_symbols_get_keysym(symbols, keycode, 0);
    const bool letter = (plain >= XK_a && plain <= XK_z) || (plain >= XK_agrave && plain <= XK_thorn);
    // Caps Lock affects letters alone, and Shift cancels it: both together give "a", either one
    // gives "A". On a digit key only Shift counts.
    const bool useShifted = letter ? shift != capsLock : shift;
    // A key with nothing in its second column keeps its plain keysym under Shift.
    if (useShifted && shifted != XCB_NO_SYMBOL)
        return shifted;
    return plain;
}

TranslatedKey translateKeysym(uint32_t keysym)
{
    for (const auto& row : kKeyTable)
        if (row.keysym == keysym)
            return {row.virt, row.character};
    if (keysym >= XK_KP_0 && keysym <= XK_KP_9)
    {
        // Relies on NumPad0 to NumPad9 being consecutive in VirtualKey: XK_KP_7 gives digit 7,
        // hence NumPad0 + 7 and the character '7'. The function keys below need the same of F1 to
        // F12, so XK_F5 becomes F1 + 4.
        const auto digit = keysym - XK_KP_0;
        return {static_cast<VirtualKey>(static_cast<uint32_t>(VirtualKey::NumPad0) + digit), U'0' + digit};
    }
    if (keysym >= XK_F1 && keysym <= XK_F12)
        return {static_cast<VirtualKey>(static_cast<uint32_t>(VirtualKey::F1) + (keysym - XK_F1)), 0};
    // Latin-1 keysyms are their code points; others carry the code point above 0x01000000.
    if ((keysym >= 0x20 && keysym <= 0x7e) || (keysym >= 0xa0 && keysym <= 0xff))
        return {VirtualKey::None, static_cast<char32_t>(keysym)};
    // For example, 0x010020ac gives U+20AC, the euro sign. The upper bound matches the last
    // Unicode code point, 0x10ffff.
    if (keysym >= 0x01000100 && keysym <= 0x0110ffff)
        return {VirtualKey::None, static_cast<char32_t>(keysym - 0x01000000)};
    // Other keysyms, XCB_NO_SYMBOL among them, give a value-initialised result.
    return {};
}

// Takes Mod1 as Alt and Mod4 as Super without asking the server for its modifier mapping. Caps
// Lock and Num Lock are left out, so a lock that is on does not show up as a held modifier.
Modifiers modifiersFromState(uint16_t state)
{
    Modifiers mods;
    if (state & XCB_MOD_MASK_SHIFT)
        mods.add(ModifierKey::Shift);
    if (state & XCB_MOD_MASK_CONTROL)
        mods.add(ModifierKey::Control);
    if (state & XCB_MOD_MASK_1)
        mods.add(ModifierKey::Alt);
    if (state & XCB_MOD_MASK_4)
        mods.add(ModifierKey::Super);
    return mods;
}

} // namespace VSTGUI::X11
