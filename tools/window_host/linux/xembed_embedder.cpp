// An XEmbed embedder, as a host that speaks the protocol runs one: it takes in the window a plug-in creates
// in the host's window.
#include "window_host/linux/xembed_embedder.h"

#include <poll.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace kiv::x11host
{

namespace
{
template <typename T> std::unique_ptr<T, decltype(&std::free)> reply(T* raw)
{
    return {raw, &std::free};
}

xcb_atom_t atomNamed(xcb_connection_t* conn, const char* name)
{
    auto answer = reply(xcb_intern_atom_reply(
        conn, xcb_intern_atom(conn, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return answer ? answer->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// The protocol's messages and flags.
constexpr uint32_t kEmbeddedNotify = 0;
constexpr uint32_t kWindowActivate = 1;
constexpr uint32_t kFocusIn = 4;
constexpr uint32_t kFocusCurrent = 0;
constexpr uint32_t kMapped = 1;
constexpr uint32_t kProtocolVersion = 0;
} // namespace

XEmbedEmbedder::XEmbedEmbedder(xcb_window_t parent) : parentWindow(parent)
{
    conn = xcb_connect(nullptr, nullptr);
    if (conn == nullptr || xcb_connection_has_error(conn) != 0)
    {
        if (conn != nullptr)
            xcb_disconnect(conn);
        conn = nullptr;
        return;
    }
    xembedInfo = atomNamed(conn, "_XEMBED_INFO");
    xembed = atomNamed(conn, "_XEMBED");
    const uint32_t mask[] = {XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY};
    xcb_change_window_attributes(conn, parentWindow, XCB_CW_EVENT_MASK, mask);
    // The selection is in place before the plug-in can create its window.
    std::free(xcb_get_input_focus_reply(conn, xcb_get_input_focus(conn), nullptr));
    watcher = std::thread([this] { watch(); });
}

XEmbedEmbedder::~XEmbedEmbedder()
{
    stopping = true;
    if (watcher.joinable())
        watcher.join();
    if (conn != nullptr)
        xcb_disconnect(conn);
}

void XEmbedEmbedder::watch()
{
    pollfd descriptor{xcb_get_file_descriptor(conn), POLLIN, 0};
    while (!stopping && xcb_connection_has_error(conn) == 0)
    {
        while (xcb_generic_event_t* raw = xcb_poll_for_event(conn))
        {
            auto event = reply(raw);
            if ((event->response_type & 0x7f) != XCB_CREATE_NOTIFY)
                continue;
            const auto* created = reinterpret_cast<const xcb_create_notify_event_t*>(event.get());
            if (created->parent != parentWindow)
                continue;
            clientWindow = created->window;
            result = embed(created->window);
            return;
        }
        // Short turns, so that the destructor is never kept waiting.
        poll(&descriptor, 1, 10);
    }
}

XEmbedEmbedder::Outcome XEmbedEmbedder::embed(xcb_window_t window)
{
    // Read at once, as a host does on hearing of the window: the plug-in has had no time to add it later.
    auto info = reply(xcb_get_property_reply(
        conn, xcb_get_property(conn, 0, window, xembedInfo, XCB_GET_PROPERTY_TYPE_ANY, 0, 2), nullptr));
    if (!info || info->format != 32 || xcb_get_property_value_length(info.get()) < 8)
        return Outcome::NoInfo;
    const auto* fields = static_cast<const uint32_t*>(xcb_get_property_value(info.get()));
    if ((fields[1] & kMapped) != 0)
        return Outcome::ClaimedMapped;
    const uint32_t version = fields[0] < kProtocolVersion ? fields[0] : kProtocolVersion;
    sendMessage(window, kEmbeddedNotify, 0, parentWindow, version);
    xcb_map_window(conn, window);
    sendMessage(window, kWindowActivate, 0, 0, 0);
    sendMessage(window, kFocusIn, kFocusCurrent, 0, 0);
    std::free(xcb_get_input_focus_reply(conn, xcb_get_input_focus(conn), nullptr));
    return Outcome::Embedded;
}

void XEmbedEmbedder::sendMessage(xcb_window_t window, uint32_t message, uint32_t detail, uint32_t data1,
                                 uint32_t data2)
{
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = xembed;
    event.data.data32[0] = XCB_CURRENT_TIME;
    event.data.data32[1] = message;
    event.data.data32[2] = detail;
    event.data.data32[3] = data1;
    event.data.data32[4] = data2;
    xcb_send_event(conn, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
}

} // namespace kiv::x11host
