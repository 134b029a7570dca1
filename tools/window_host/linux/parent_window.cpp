// A host's top-level X11 window, the parent into which a plug-in opens its editor.
#include "window_host/linux/parent_window.h"

#include <xcb/xcb_keysyms.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace kiv::x11host
{

namespace
{
// Opens a top-level X11 window on its own connection and lets a test watch what happens to it and
// its children. Events are not handled as they arrive: receivedKeyPress and windowExists first
// drain the queue into the lists of pressed keys and destroyed children, then answer from them.
// Other questions go straight to the server. Replies from xcb are allocated with malloc, so they
// are held in a pointer that calls free.
template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T> Reply<T> reply(T* raw)
{
    return Reply<T>(raw, &std::free);
}

// Null when the window is unknown.
Reply<xcb_get_window_attributes_reply_t> attributesOf(xcb_connection_t* conn, xcb_window_t window)
{
    if (conn == nullptr)
        return reply<xcb_get_window_attributes_reply_t>(nullptr);
    // An unknown window gives a null reply and an allocated error, which the caller must free.
    // Freeing null is harmless, so both outcomes share one path.
    xcb_generic_error_t* error = nullptr;
    auto attributes =
        reply(xcb_get_window_attributes_reply(conn, xcb_get_window_attributes(conn, window), &error));
    std::free(error);
    return attributes;
}
} // namespace

ParentWindow::ParentWindow(uint16_t width, uint16_t height, int16_t x, int16_t y)
{
    int screenNumber = 0;
    conn = xcb_connect(nullptr, &screenNumber);
    if (conn == nullptr || xcb_connection_has_error(conn) != 0)
        return;
    // Walks to the screen that the display name selects: for ":0.1" the number is 1, so one step
    // is taken. rem reaches 0 when there are fewer screens than that.
    auto it = xcb_setup_roots_iterator(xcb_get_setup(conn));
    for (int i = 0; i < screenNumber && it.rem > 0; ++i)
        xcb_screen_next(&it);
    if (it.rem == 0)
        return;
    const xcb_screen_t* screen = it.data;
    rootWindow = screen->root;
    const xcb_window_t candidate = xcb_generate_id(conn);
    // The values must follow the order of the mask's bits, background pixel before event mask.
    const uint32_t mask = XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK;
    // Keys, as a host's window that has shortcuts listens for them, and its children's creation and end.
    const uint32_t values[] = {screen->black_pixel, XCB_EVENT_MASK_STRUCTURE_NOTIFY |
                                                        XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY |
                                                        XCB_EVENT_MASK_KEY_PRESS};
    auto cookie =
        xcb_create_window_checked(conn, XCB_COPY_FROM_PARENT, candidate, rootWindow, x, y, width, height, 0,
                                  XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, mask, values);
    // Waits for the server's verdict on the creation. The id is stored in window only after
    // success, so a refused one is not used later.
    if (xcb_generic_error_t* error = xcb_request_check(conn, cookie))
    {
        std::free(error);
        return;
    }
    window = candidate;
    symbols = xcb_key_symbols_alloc(conn);
    xcb_map_window(conn, window);
    sync();
}

// The key symbols and the window both depend on the connection, so they go before it is closed.
// The flush sends the buffered destroy request.
ParentWindow::~ParentWindow()
{
    if (conn == nullptr)
        return;
    if (symbols != nullptr)
        xcb_key_symbols_free(symbols);
    if (window != XCB_WINDOW_NONE)
        xcb_destroy_window(conn, window);
    xcb_flush(conn);
    xcb_disconnect(conn);
}

// A round trip: the server handles a connection's requests in order, so once this reply is here,
// the earlier ones have been processed. The answer itself is not needed.
void ParentWindow::sync() const
{
    if (conn == nullptr)
        return;
    auto answer = reply(xcb_get_input_focus_reply(conn, xcb_get_input_focus(conn), nullptr));
}

// Drains what has arrived without waiting for more.
void ParentWindow::takeEvents()
{
    if (conn == nullptr)
        return;
    while (xcb_generic_event_t* raw = xcb_poll_for_event(conn))
    {
        std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(raw, &std::free);
        // The top bit marks events sent by another client and is masked off, so these are sorted
        // like the server's own.
        switch (event->response_type & 0x7f)
        {
        case XCB_KEY_PRESS:
        {
            const auto* press = reinterpret_cast<const xcb_key_press_event_t*>(event.get());
            // Column 0 is the keysym without modifiers, so Shift+A is recorded as the keysym of a.
            if (press->event == window && symbols != nullptr)
                pressedKeysyms.push_back(xcb_key_symbols_get_keysym(symbols, press->detail, 0));
            break;
        }
        case XCB_DESTROY_NOTIFY:
        {
            const auto* destroyed = reinterpret_cast<const xcb_destroy_notify_event_t*>(event.get());
            if (destroyed->event == window)
                destroyedChildren.push_back(destroyed->window);
            break;
        }
        case XCB_CREATE_NOTIFY:
        {
            // A new child may carry the id of one destroyed before.
            const auto* created = reinterpret_cast<const xcb_create_notify_event_t*>(event.get());
            std::erase(destroyedChildren, created->window);
            break;
        }
        case XCB_REPARENT_NOTIFY:
        {
            const auto* reparented = reinterpret_cast<const xcb_reparent_notify_event_t*>(event.get());
            // A window moved into this one is alive, so an older destroy record under its id no
            // longer holds.
            if (reparented->parent == window)
                std::erase(destroyedChildren, reparented->window);
            break;
        }
        default:
            break;
        }
    }
}

// Presses are kept after they are found, so a key pressed once keeps answering true.
bool ParentWindow::receivedKeyPress(uint32_t keysym)
{
    takeEvents();
    return std::find(pressedKeysyms.begin(), pressedKeysyms.end(), keysym) != pressedKeysyms.end();
}

std::vector<xcb_window_t> ParentWindow::children() const
{
    std::vector<xcb_window_t> result;
    if (!valid())
        return result;
    auto tree = reply(xcb_query_tree_reply(conn, xcb_query_tree(conn, window), nullptr));
    if (!tree)
        return result;
    const xcb_window_t* ids = xcb_query_tree_children(tree.get());
    // The ids lie inside the reply, so they are copied before it is freed. Only direct children
    // are listed.
    result.assign(ids, ids + xcb_query_tree_children_length(tree.get()));
    return result;
}

// A recorded destruction answers at once; otherwise the server is asked. Draining events first
// lets a creation that reuses the id clear the old record.
bool ParentWindow::windowExists(xcb_window_t other)
{
    takeEvents();
    if (std::find(destroyedChildren.begin(), destroyedChildren.end(), other) != destroyedChildren.end())
        return false;
    return attributesOf(conn, other) != nullptr;
}

// The position is relative to the parent of the window asked about. On false the four outputs are
// left untouched.
bool ParentWindow::geometry(xcb_window_t other, int16_t& x, int16_t& y, uint16_t& width,
                            uint16_t& height) const
{
    if (conn == nullptr)
        return false;
    xcb_generic_error_t* error = nullptr;
    auto answer = reply(xcb_get_geometry_reply(conn, xcb_get_geometry(conn, other), &error));
    std::free(error);
    if (!answer)
        return false;
    x = answer->x;
    y = answer->y;
    width = answer->width;
    height = answer->height;
    return true;
}

bool ParentWindow::isMapped(xcb_window_t other) const
{
    auto attributes = attributesOf(conn, other);
    // A mapped window below an unmapped ancestor is unviewable, and still counts as mapped here.
    return attributes && attributes->map_state != XCB_MAP_STATE_UNMAPPED;
}

void ParentWindow::focus(xcb_window_t other) const
{
    if (conn == nullptr)
        return;
    // Another client may have mapped the window a moment ago: focus needs it viewable.
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        auto attributes = attributesOf(conn, other);
        // Stops early for an unknown window too, as waiting would not help. Otherwise up to 100
        // round trips give the other client time.
        if (!attributes || attributes->map_state == XCB_MAP_STATE_VIEWABLE)
            break;
        sync();
    }
    // If the window later stops being viewable, the focus falls back to its parent.
    xcb_set_input_focus(conn, XCB_INPUT_FOCUS_PARENT, other, XCB_CURRENT_TIME);
    sync();
}

} // namespace kiv::x11host
