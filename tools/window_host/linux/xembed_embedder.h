// An XEmbed embedder, as a host that speaks the protocol runs one: it takes in the window a plug-in creates
// in the host's window.
#pragma once

#include <xcb/xcb.h>

#include <atomic>
#include <cstdint>
#include <thread>

namespace kiv::x11host
{

// Watches the parent from a connection and a thread of its own, as another process would. On the first
// window created in the parent it reads _XEMBED_INFO at once, refuses a window without one or one that
// already claims to be mapped, and otherwise sends XEMBED_EMBEDDED_NOTIFY, maps the window and sends
// XEMBED_WINDOW_ACTIVATE and XEMBED_FOCUS_IN. It takes in one window and then stops.
class XEmbedEmbedder
{
public:
    enum class Outcome
    {
        Waiting,
        NoInfo,
        ClaimedMapped,
        Embedded,
    };

    // Listens from the moment it returns.
    explicit XEmbedEmbedder(xcb_window_t parent);
    XEmbedEmbedder(const XEmbedEmbedder&) = delete;
    XEmbedEmbedder& operator=(const XEmbedEmbedder&) = delete;
    ~XEmbedEmbedder();

    bool valid() const { return conn != nullptr; }
    Outcome outcome() const { return result.load(); }
    // The window it took in or refused; XCB_WINDOW_NONE while waiting.
    xcb_window_t client() const { return clientWindow.load(); }

private:
    void watch();
    Outcome embed(xcb_window_t window);
    void sendMessage(xcb_window_t window, uint32_t message, uint32_t detail, uint32_t data1, uint32_t data2);

    xcb_connection_t* conn = nullptr;
    xcb_window_t parentWindow;
    xcb_atom_t xembedInfo = XCB_ATOM_NONE;
    xcb_atom_t xembed = XCB_ATOM_NONE;
    std::atomic<Outcome> result{Outcome::Waiting};
    std::atomic<xcb_window_t> clientWindow{XCB_WINDOW_NONE};
    std::atomic<bool> stopping{false};
    std::thread watcher;
};

} // namespace kiv::x11host
