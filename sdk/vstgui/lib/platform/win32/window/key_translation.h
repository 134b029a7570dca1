// Windows keys as the frame's keyboard events see them: virtual key, fallback character and modifiers.
#pragma once

#include "../../../events.h"

#include <windows.h>

#include <cstdint>

namespace VSTGUI::Win32
{

/** The virtual key of a Windows virtual-key code; extended tells the keypad's Enter from Return. */
VirtualKey virtualKeyOf(uint32_t vk, bool extended);
/** The character a key types when no WM_CHAR tells it (the host's loop does not translate): letters with
    Shift and Caps Lock, and what the keyboard layout maps the key to otherwise; 0 for none. */
char32_t fallbackCharacter(uint32_t vk, bool shift, bool capsLock);
/** The modifier keys held now, as the thread's key state knows them at the current message. */
Modifiers currentModifiers();
/** The modifier keys of a mouse message's key flags (MK_SHIFT, MK_CONTROL), with Alt and the Windows keys
    from the key state. */
Modifiers modifiersFromMouseFlags(WPARAM flags);

} // namespace VSTGUI::Win32
