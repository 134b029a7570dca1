// EditorWindow: the editor's top-level window, its resizing and its close request.
#include "live/editor_window.h"

#include <cstdlib>
#include <cstring>

namespace kiv::live
{

using namespace Steinberg;

namespace
{
// Opens a plug-in's editor view inside an X11 window of the view's size and serves both from one
// run loop. The constructor works in stages, and a stage that fails leaves its message in failure
// and returns early, so the destructor must cope with a half-built object. The frame sees the
// window through a reference to the shown pointer, which is null before the window is ready and
// again after teardown. CloseWatcher is called by the loop and latches a flag, which the owner
// reads with closed() between steps.
constexpr const char* kPlatform = "X11EmbedWindowID";

// Waits for the server's reply, creating the atom if it does not exist yet. A failed request gives
// XCB_ATOM_NONE; the reply belongs to the caller and is freed here.
uint32_t atom(xcb_connection_t* conn, const char* name)
{
    auto* answer = xcb_intern_atom_reply(
        conn, xcb_intern_atom(conn, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const uint32_t id = answer != nullptr ? answer->atom : uint32_t{XCB_ATOM_NONE};
    std::free(answer);
    return id;
}

// UTF-8 as Latin-1, '?' for what Latin-1 lacks.
std::string latin1Text(const std::string& utf8)
{
    std::string text;
    for (size_t i = 0; i < utf8.size();)
    {
        const auto c = static_cast<unsigned char>(utf8[i]);
        // The lead byte gives the sequence length. A stray continuation byte counts as 1, so the
        // loop still moves on.
        const size_t length = c < 0x80           ? 1
                              : (c >> 5) == 0x6  ? 2
                              : (c >> 4) == 0xE  ? 3
                              : (c >> 3) == 0x1E ? 4
                                                 : 1;
        // Lead bytes up to 0xC3 stay within Latin-1: C3 A9 gives 0xC0 | 0x29 = 0xE9, an e with
        // acute accent. A three-byte character becomes a single '?', since its whole length is
        // skipped.
        if (length == 1)
            text += c < 0x80 ? static_cast<char>(c) : '?';
        else if (length == 2 && c <= 0xC3 && i + 1 < utf8.size())
            text += static_cast<char>(((c & 0x1F) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F));
        else
            text += '?';
        i += length;
    }
    return text;
}
} // namespace

tresult PLUGIN_API WindowFrame::resizeView(IPlugView* view, ViewRect* newSize)
{
    if (view == nullptr || newSize == nullptr || window == nullptr)
        return kInvalidArgument;
    const uint32_t size[] = {static_cast<uint32_t>(newSize->getWidth()),
                             static_cast<uint32_t>(newSize->getHeight())};
    xcb_configure_window(window->connection(), window->id(),
                         XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
    window->sync();
    return kResultTrue;
}

// An editor looks for the host's run loop by querying its frame, so that one interface is answered
// by the loop object instead of this one.
tresult PLUGIN_API WindowFrame::queryInterface(const TUID iid, void** obj)
{
    if (HostOwned::queryInterface(iid, obj) == kResultOk)
        return kResultOk;
    if (obj != nullptr && FUnknownPrivate::iidEqual(iid, Linux::IRunLoop::iid))
        return loop.queryInterface(iid, obj);
    return kNoInterface;
}

CloseWatcher::CloseWatcher(const x11host::ParentWindow& window)
    : window(window), protocols(atom(window.connection(), "WM_PROTOCOLS")),
      deleteWindow(atom(window.connection(), "WM_DELETE_WINDOW"))
{
    // Announcing WM_DELETE_WINDOW makes the window manager send a message on close instead of
    // cutting the connection.
    xcb_change_property(window.connection(), XCB_PROP_MODE_REPLACE, window.id(), protocols, XCB_ATOM_ATOM, 32,
                        1, &deleteWindow);
    xcb_flush(window.connection());
}

void PLUGIN_API CloseWatcher::onFDIsSet(Linux::FileDescriptor)
{
    // Drains the queue, because xcb may have read several events at once and the descriptor would
    // not signal again for those already buffered.
    while (xcb_generic_event_t* event = xcb_poll_for_event(window.connection()))
    {
        // The top bit marks events sent by another client, as close requests are, and must be
        // masked off before comparing.
        const auto type = event->response_type & 0x7F;
        if (type == XCB_CLIENT_MESSAGE)
        {
            const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
            asked = asked || (message->type == protocols && message->data.data32[0] == deleteWindow);
        }
        else if (type == XCB_DESTROY_NOTIFY) // the window itself, not the editor's inside it
            asked =
                asked || reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window == window.id();
        std::free(event);
    }
    // A broken connection yields no more events, so it counts as a close too.
    asked = asked || xcb_connection_has_error(window.connection()) != 0;
}

EditorWindow::EditorWindow(Vst::IEditController* controller, const std::string& title)
{
    view = owned(controller != nullptr ? controller->createView(Vst::ViewType::kEditor) : nullptr);
    if (!view || view->isPlatformTypeSupported(kPlatform) != kResultTrue)
    {
        failure = "the plug-in has no editor for X11";
        return;
    }
    ViewRect size;
    if (view->getSize(&size) != kResultTrue || size.getWidth() <= 0 || size.getHeight() <= 0)
        size = ViewRect(0, 0, 540, 194);
    parent = std::make_unique<x11host::ParentWindow>(static_cast<uint16_t>(size.getWidth()),
                                                     static_cast<uint16_t>(size.getHeight()));
    if (!parent->valid())
    {
        failure = "no X display to open the editor on (is DISPLAY set?)";
        return;
    }
    // Set before the view is attached, so that a resize request made while attaching finds the
    // window.
    shown = parent.get();
    // _NET_WM_NAME in UTF-8 for window managers of today; WM_NAME is Latin-1 by its definition.
    xcb_change_property(parent->connection(), XCB_PROP_MODE_REPLACE, parent->id(),
                        atom(parent->connection(), "_NET_WM_NAME"), atom(parent->connection(), "UTF8_STRING"),
                        8, static_cast<uint32_t>(title.size()), title.data());
    const std::string latin1 = latin1Text(title);
    xcb_change_property(parent->connection(), XCB_PROP_MODE_REPLACE, parent->id(), XCB_ATOM_WM_NAME,
                        XCB_ATOM_STRING, 8, static_cast<uint32_t>(latin1.size()), latin1.data());
    watcher = std::make_unique<CloseWatcher>(*parent);
    loop.registerEventHandler(watcher.get(), xcb_get_file_descriptor(parent->connection()));
    // The frame goes first, since the view may need the run loop behind it as soon as it is
    // attached.
    if (view->setFrame(&frame) != kResultTrue || view->attached(parent->handle(), kPlatform) != kResultOk)
    {
        failure = "the editor did not open";
        return;
    }
    attached = true;
    parent->sync();
}

EditorWindow::~EditorWindow()
{
    if (view)
    {
        // Only a view that did attach is told it is removed; the constructor may have stopped
        // before that.
        if (attached)
            view->removed();
        // The view drops the frame and is released while the window, the frame and the loop still
        // exist.
        view->setFrame(nullptr);
        view = nullptr;
    }
    if (watcher)
        loop.unregisterEventHandler(watcher.get());
    shown = nullptr;
}

} // namespace kiv::live
