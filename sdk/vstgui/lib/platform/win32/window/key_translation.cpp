// Windows keys as the frame's keyboard events see them: virtual key, fallback character and modifiers.
#include "key_translation.h"

#include <array>

namespace VSTGUI::Win32
{

namespace
{
// One pairing of a Windows key code with the frame's own key; virtualKeyOf searches these for the
// keys it does not compute by range.
struct KeyRow
{
    uint32_t vk;
    VirtualKey virt;
};

// The generic, left and right codes of Shift, Control and Alt share one modifier key. Digits of
// the keypad and F1 to F12 have no rows, since virtualKeyOf derives them. A key added here no
// longer gets a fallbackCharacter in Frame::handleKey, which asks for one only when the virtual
// key is None.
constexpr std::array kKeyTable{
    KeyRow{VK_BACK, VirtualKey::Back},
    KeyRow{VK_TAB, VirtualKey::Tab},
    KeyRow{VK_CLEAR, VirtualKey::Clear},
    KeyRow{VK_RETURN, VirtualKey::Return},
    KeyRow{VK_PAUSE, VirtualKey::Pause},
    KeyRow{VK_ESCAPE, VirtualKey::Escape},
    KeyRow{VK_SPACE, VirtualKey::Space},
    KeyRow{VK_END, VirtualKey::End},
    KeyRow{VK_HOME, VirtualKey::Home},
    KeyRow{VK_LEFT, VirtualKey::Left},
    KeyRow{VK_UP, VirtualKey::Up},
    KeyRow{VK_RIGHT, VirtualKey::Right},
    KeyRow{VK_DOWN, VirtualKey::Down},
    KeyRow{VK_PRIOR, VirtualKey::PageUp},
    KeyRow{VK_NEXT, VirtualKey::PageDown},
    KeyRow{VK_SELECT, VirtualKey::Select},
    KeyRow{VK_PRINT, VirtualKey::Print},
    KeyRow{VK_SNAPSHOT, VirtualKey::Snapshot},
    KeyRow{VK_INSERT, VirtualKey::Insert},
    KeyRow{VK_DELETE, VirtualKey::Delete},
    KeyRow{VK_HELP, VirtualKey::Help},
    KeyRow{VK_MULTIPLY, VirtualKey::Multiply},
    KeyRow{VK_ADD, VirtualKey::Add},
    KeyRow{VK_SEPARATOR, VirtualKey::Separator},
    KeyRow{VK_SUBTRACT, VirtualKey::Subtract},
    KeyRow{VK_DECIMAL, VirtualKey::Decimal},
    KeyRow{VK_DIVIDE, VirtualKey::Divide},
    KeyRow{VK_OEM_NEC_EQUAL, VirtualKey::Equals},
    KeyRow{VK_NUMLOCK, VirtualKey::NumLock},
    KeyRow{VK_SCROLL, VirtualKey::Scroll},
    KeyRow{VK_SHIFT, VirtualKey::ShiftModifier},
    KeyRow{VK_LSHIFT, VirtualKey::ShiftModifier},
    KeyRow{VK_RSHIFT, VirtualKey::ShiftModifier},
    KeyRow{VK_CONTROL, VirtualKey::ControlModifier},
    KeyRow{VK_LCONTROL, VirtualKey::ControlModifier},
    KeyRow{VK_RCONTROL, VirtualKey::ControlModifier},
    KeyRow{VK_MENU, VirtualKey::AltModifier},
    KeyRow{VK_LMENU, VirtualKey::AltModifier},
    KeyRow{VK_RMENU, VirtualKey::AltModifier},
};

// The high bit of the key state means down; the low bit is the toggle state, so it must be masked
// out.
bool held(int vk)
{
    return (GetKeyState(vk) & 0x8000) != 0;
}
} // namespace

VirtualKey virtualKeyOf(uint32_t vk, bool extended)
{
    // Both Enter keys send VK_RETURN, so this test has to come before the table, whose row would
    // give Return for either.
    if (vk == VK_RETURN && extended)
        return VirtualKey::Enter;
    // The offset carries over, so VirtualKey must keep NumPad0 to NumPad9 consecutive and in
    // order: VK_NUMPAD7 is 7 past VK_NUMPAD0 and gives NumPad0 + 7.
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9)
        return static_cast<VirtualKey>(static_cast<uint32_t>(VirtualKey::NumPad0) + (vk - VK_NUMPAD0));
    // The same holds for F1 to F12; F13 and above fall through to None.
    if (vk >= VK_F1 && vk <= VK_F12)
        return static_cast<VirtualKey>(static_cast<uint32_t>(VirtualKey::F1) + (vk - VK_F1));
    for (const auto& row : kKeyTable)
        if (row.vk == vk)
            return row.virt;
    return VirtualKey::None;
}

char32_t fallbackCharacter(uint32_t vk, bool shift, bool capsLock)
{
    // Shift and Caps Lock cancel each other: 'A' (0x41) with just one of them stays 'A', with both
    // or neither it becomes 'a' (0x61).
    if (vk >= 'A' && vk <= 'Z')
        return static_cast<char32_t>(shift != capsLock ? vk : vk - 'A' + 'a');
    // The layout's unshifted character; the high bit marks a dead key, which types nothing by itself.
    const UINT mapped = MapVirtualKeyW(vk, MAPVK_VK_TO_CHAR);
    // Values below 0x20 are control codes, not typed text, so they count as no character too.
    if (mapped == 0 || (mapped & 0x80000000u) != 0 || mapped < 0x20)
        return 0;
    return static_cast<char32_t>(mapped);
}

Modifiers currentModifiers()
{
    Modifiers mods;
    if (held(VK_SHIFT))
        mods.add(ModifierKey::Shift);
    if (held(VK_CONTROL))
        mods.add(ModifierKey::Control);
    if (held(VK_MENU))
        mods.add(ModifierKey::Alt);
    // The Windows keys have no code covering both sides, unlike Shift, Control and Alt, so each
    // side is asked.
    if (held(VK_LWIN) || held(VK_RWIN))
        mods.add(ModifierKey::Super);
    return mods;
}

Modifiers modifiersFromMouseFlags(WPARAM flags)
{
    // Shift and Control as the message saw them, Alt and the Windows keys as the key state has them now.
    Modifiers mods = currentModifiers();
    // The key state may differ from the message's flags, and adding alone could not clear a Shift
    // or Control that the message lacks.
    mods.remove(ModifierKey::Shift);
    mods.remove(ModifierKey::Control);
    if (flags & MK_SHIFT)
        mods.add(ModifierKey::Shift);
    if (flags & MK_CONTROL)
        mods.add(ModifierKey::Control);
    return mods;
}

} // namespace VSTGUI::Win32
