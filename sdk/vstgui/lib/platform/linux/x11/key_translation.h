// X11 keys as the frame's keyboard events see them: keysym choice, virtual key, character and modifiers.
#pragma once

#include "../../../events.h"

#include <xcb/xcb.h>

#include <cstdint>

typedef struct _XCBKeySymbols xcb_key_symbols_t;

namespace VSTGUI::X11
{

struct TranslatedKey
{
    VirtualKey virt{VirtualKey::None};
    /** The typed character, 0 for keys that type none. */
    char32_t character{0};
};

/** The keysym a key gives under the modifier state (Shift, Caps Lock, Num Lock on the keypad). */
uint32_t keysymForKey(xcb_key_symbols_t* symbols, xcb_keycode_t keycode, uint16_t state);
/** The virtual key and character of a keysym. */
TranslatedKey translateKeysym(uint32_t keysym);
/** The modifier keys held in an X event's state. */
Modifiers modifiersFromState(uint16_t state);

} // namespace VSTGUI::X11
