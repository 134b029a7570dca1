// Synthetic pointer and keyboard input through the XTest extension, as a user at the server would give it.
#include "window_host/linux/synthetic_input.h"

#include <xcb/xcb_keysyms.h>
#include <xcb/xtest.h>

#include <cstdlib>

namespace kiv::x11host
{

// Turns requests for pointer and key input into XTest fake events on a borrowed connection. The
// constructor looks up the extension, the keysym table and the first screen's root window.
// Presses, releases and moves then go through fake(), which sends one event and waits for a round
// trip. Window coordinates are turned into root coordinates and keysyms into keycodes on the way
// there.
SyntheticInput::SyntheticInput(xcb_connection_t* connection) : conn(connection)
{
    // After this return symbols is null and hasXTest false, so keycodeOf() answers 0 and fake()
    // sends nothing.
    if (conn == nullptr || xcb_connection_has_error(conn) != 0)
        return;
    // The reply belongs to the connection's cache and must not be freed, unlike the replies below.
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(conn, &xcb_test_id);
    hasXTest = extension != nullptr && extension->present != 0;
    symbols = xcb_key_symbols_alloc(conn);
    rootWindow = xcb_setup_roots_iterator(xcb_get_setup(conn)).data->root;
}

SyntheticInput::~SyntheticInput()
{
    if (symbols != nullptr)
        xcb_key_symbols_free(symbols);
}

void SyntheticInput::fake(uint8_t type, uint8_t detail, xcb_window_t root, int16_t x, int16_t y)
{
    if (!hasXTest)
        return;
    xcb_test_fake_input(conn, type, detail, XCB_CURRENT_TIME, root, x, y, 0);
    // A round trip: the server has turned the fake input into events before this returns.
    std::free(xcb_get_input_focus_reply(conn, xcb_get_input_focus(conn), nullptr));
}

void SyntheticInput::moveTo(xcb_window_t window, int16_t x, int16_t y)
{
    // XTest places the pointer in root coordinates: for a window whose origin is at (100, 50) on
    // the root, the point (10, 5) becomes (110, 55).
    auto* translated = xcb_translate_coordinates_reply(
        conn, xcb_translate_coordinates(conn, window, rootWindow, x, y), nullptr);
    if (translated == nullptr)
        return;
    const int16_t rootX = translated->dst_x;
    const int16_t rootY = translated->dst_y;
    std::free(translated);
    // Detail 0 makes the motion absolute; 1 would make it relative to the pointer.
    fake(XCB_MOTION_NOTIFY, 0, rootWindow, rootX, rootY);
}

void SyntheticInput::pressButton(uint8_t button)
{
    // Root and position count only for motion, so the button goes down wherever the last moveTo()
    // left the pointer.
    fake(XCB_BUTTON_PRESS, button, XCB_WINDOW_NONE, 0, 0);
}

void SyntheticInput::releaseButton(uint8_t button)
{
    fake(XCB_BUTTON_RELEASE, button, XCB_WINDOW_NONE, 0, 0);
}

void SyntheticInput::click(xcb_window_t window, int16_t x, int16_t y, uint8_t button)
{
    moveTo(window, x, y);
    pressButton(button);
    releaseButton(button);
}

xcb_keycode_t SyntheticInput::keycodeOf(uint32_t keysym) const
{
    if (symbols == nullptr)
        return 0;
    xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols, keysym);
    if (codes == nullptr)
        return 0;
    // The list ends with XCB_NO_SYMBOL, so a first entry with that value means no key. When
    // several keys carry the keysym, the first is used. A keysym on a key's shifted level also
    // finds that key, but no Shift is pressed for it.
    const xcb_keycode_t first = codes[0] == XCB_NO_SYMBOL ? 0 : codes[0];
    std::free(codes);
    return first;
}

bool SyntheticInput::pressKey(uint32_t keysym)
{
    const xcb_keycode_t code = keycodeOf(keysym);
    if (code == 0)
        return false;
    fake(XCB_KEY_PRESS, code, XCB_WINDOW_NONE, 0, 0);
    return true;
}

bool SyntheticInput::releaseKey(uint32_t keysym)
{
    const xcb_keycode_t code = keycodeOf(keysym);
    if (code == 0)
        return false;
    fake(XCB_KEY_RELEASE, code, XCB_WINDOW_NONE, 0, 0);
    return true;
}

bool SyntheticInput::tapKey(uint32_t keysym)
{
    // When the press finds no keycode, the release is not tried.
    return pressKey(keysym) && releaseKey(keysym);
}

} // namespace kiv::x11host
