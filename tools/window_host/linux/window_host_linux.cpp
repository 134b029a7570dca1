// The window host on Linux: the X11 host's parent window, run loop, XTest input and screenshots.
#include "window_host/window_host.h"

#include "hosting/run_loop.h"
#include "pluginterfaces/gui/iplugview.h"
#include "vstgui/lib/cframe.h"
#include "vstgui/lib/platform/linux/x11/run_loop_timer_scheduler.h"
#include "vstgui/lib/platform/linux/x11/x11_frame_config.h"
#include "window_host/linux/display.h"
#include "window_host/linux/parent_window.h"
#include "window_host/linux/synthetic_input.h"
#include "window_host/linux/window_image.h"

#include <X11/keysym.h>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace kiv::windowhost
{

namespace
{
// Implements the host interface for X11 by forwarding to the x11host classes, each held in an
// Impl. HostLoop drives the run loop, HostWindow owns the parent window, and Input sends synthetic
// events over that window's connection. Window ids, buttons and keys pass through the small
// translators at the top before they reach X11. A few queries have fixed answers here and look at
// nothing.
xcb_window_t x11Window(WindowId window)
{
    return static_cast<xcb_window_t>(window);
}

// X numbers the buttons 1 for left, 2 for middle and 3 for right; any value without a case of its
// own counts as left.
uint8_t x11Button(Button button)
{
    switch (button)
    {
    case Button::Middle:
        return 2;
    case Button::Right:
        return 3;
    default:
        return 1;
    }
}

struct KeyRow
{
    VSTGUI::VirtualKey virt;
    uint32_t keysym;
};

// Keys without a character are looked up here by their virtual key. A modifier stands for the
// left-hand key of its kind. A new key needs a row, or keysymOf() answers 0 for it.
constexpr std::array kKeys{
    KeyRow{VSTGUI::VirtualKey::Back, XK_BackSpace},
    KeyRow{VSTGUI::VirtualKey::Tab, XK_Tab},
    KeyRow{VSTGUI::VirtualKey::Return, XK_Return},
    KeyRow{VSTGUI::VirtualKey::Escape, XK_Escape},
    KeyRow{VSTGUI::VirtualKey::Space, XK_space},
    KeyRow{VSTGUI::VirtualKey::End, XK_End},
    KeyRow{VSTGUI::VirtualKey::Home, XK_Home},
    KeyRow{VSTGUI::VirtualKey::Left, XK_Left},
    KeyRow{VSTGUI::VirtualKey::Up, XK_Up},
    KeyRow{VSTGUI::VirtualKey::Right, XK_Right},
    KeyRow{VSTGUI::VirtualKey::Down, XK_Down},
    KeyRow{VSTGUI::VirtualKey::PageUp, XK_Prior},
    KeyRow{VSTGUI::VirtualKey::PageDown, XK_Next},
    KeyRow{VSTGUI::VirtualKey::Delete, XK_Delete},
    KeyRow{VSTGUI::VirtualKey::ShiftModifier, XK_Shift_L},
    KeyRow{VSTGUI::VirtualKey::ControlModifier, XK_Control_L},
    KeyRow{VSTGUI::VirtualKey::AltModifier, XK_Alt_L},
};

// Latin-1 characters are their own keysyms.
uint32_t keysymOf(Key key)
{
    // A character takes precedence over the virtual key. Above 0xff the keysym is the code point
    // plus 0x01000000: U+20AC becomes 0x010020AC, while U+00E9 stays 0xe9.
    if (key.character != 0)
        return key.character <= 0xff ? static_cast<uint32_t>(key.character) : 0x01000000u + key.character;
    const auto row =
        std::find_if(kKeys.begin(), kKeys.end(), [&](const KeyRow& r) { return r.virt == key.virt; });
    return row == kKeys.end() ? 0 : row->keysym;
}
} // namespace

Steinberg::FIDString platformType()
{
    return Steinberg::kPlatformTypeX11EmbedWindowID;
}

VSTGUI::PlatformType framePlatformType()
{
    return VSTGUI::PlatformType::kX11EmbedWindowID;
}

bool displayAvailable()
{
    return x11host::displayAvailable();
}

// Counts only when the frame's scheduler is a RunLoopTimerScheduler. A 0 can therefore also mean
// that the frame has no platform frame or uses another scheduler, not just that no timer is left.
std::size_t frameTimerCount(VSTGUI::CFrame& frame)
{
    auto* platform = frame.getPlatformFrame();
    const auto* timers =
        platform ? dynamic_cast<VSTGUI::X11::RunLoopTimerScheduler*>(platform->getTimerScheduler()) : nullptr;
    return timers ? timers->count() : 0;
}

// The window is not examined: the result is a default value, and windowClassRegistered() answers
// false for whatever it is given.
WindowClass windowClassOf(WindowId)
{
    return {};
}

bool windowClassRegistered(const WindowClass&)
{
    return false;
}

// On X11 a plug-in registers its timers and event handlers with the host's loop, which is what
// timerCount() and eventHandlerCount() report on.
bool loopTakesRegistrations()
{
    return true;
}

struct HostLoop::Impl
{
    // Held by value, so the pointers given out by plugFrameExtension() and makeFrameConfig() are
    // valid only while the HostLoop lives.
    x11host::RunLoop loop;
};

HostLoop::HostLoop() : impl(std::make_unique<Impl>()) {}
// Defined after Impl, because the unique_ptr needs the complete type to destroy it.
HostLoop::~HostLoop() = default;

// Hands out the loop without adding a reference here.
Steinberg::FUnknown* HostLoop::plugFrameExtension()
{
    return &impl->loop;
}

std::unique_ptr<VSTGUI::IPlatformFrameConfig> HostLoop::makeFrameConfig()
{
    // Uses the same loop object as plugFrameExtension(), so one step() serves users of both.
    return std::make_unique<VSTGUI::X11::FrameConfig>(&impl->loop);
}

void HostLoop::step(std::chrono::milliseconds maxWait)
{
    impl->loop.step(maxWait);
}

bool HostLoop::runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout)
{
    return impl->loop.runUntil(done, timeout);
}

void HostLoop::runFor(std::chrono::milliseconds duration)
{
    impl->loop.runFor(duration);
}

uint64_t HostLoop::timerCallCount() const
{
    return impl->loop.timerCallCount();
}

std::size_t HostLoop::eventHandlerCount() const
{
    return impl->loop.eventHandlerCount();
}

std::size_t HostLoop::timerCount() const
{
    return impl->loop.timerCount();
}

int32_t HostLoop::referenceCount() const
{
    return impl->loop.referenceCount();
}

// Asks for registered timers, not for calls: a timer that has yet to fire still counts as present.
bool HostLoop::timersGone() const
{
    return impl->loop.timerCount() == 0;
}

struct HostWindow::Impl
{
    Impl(uint16_t width, uint16_t height, int16_t x, int16_t y) : window(width, height, x, y) {}
    x11host::ParentWindow window;
};

HostWindow::HostWindow(uint16_t width, uint16_t height, int16_t x, int16_t y)
    : impl(std::make_unique<Impl>(width, height, x, y))
{
}
HostWindow::~HostWindow() = default;

bool HostWindow::valid() const
{
    return impl->window.valid();
}

WindowId HostWindow::id() const
{
    return impl->window.id();
}

void* HostWindow::handle() const
{
    return impl->window.handle();
}

std::vector<WindowId> HostWindow::children() const
{
    const auto found = impl->window.children();
    // The range constructor converts each X id to a WindowId.
    return std::vector<WindowId>(found.begin(), found.end());
}

// Const only on the surface: ParentWindow::windowExists() is not const, and can be called because
// a unique_ptr does not pass constness on to what it points to. The same holds for
// receivedKeyPress().
bool HostWindow::windowExists(WindowId window) const
{
    return impl->window.windowExists(x11Window(window));
}

bool HostWindow::geometry(WindowId window, int16_t& x, int16_t& y, uint16_t& width, uint16_t& height) const
{
    return impl->window.geometry(x11Window(window), x, y, width, height);
}

bool HostWindow::isMapped(WindowId window) const
{
    return impl->window.isMapped(x11Window(window));
}

void HostWindow::focus(WindowId window) const
{
    impl->window.focus(x11Window(window));
}

void HostWindow::sync() const
{
    impl->window.sync();
}

// Uses the same keysymOf() as Input::pressKey(), so a key that was sent and the key asked about
// here agree on the keysym.
bool HostWindow::receivedKeyPress(Key key) const
{
    return impl->window.receivedKeyPress(keysymOf(key));
}

// Reads over the parent window's own connection. An unreadable window gives windowImage()'s 1 × 1
// image, so compare sizes before pixels.
VSTGUI::OffscreenImage HostWindow::capture(WindowId window) const
{
    return x11host::windowImage(impl->window.connection(), x11Window(window));
}

struct Input::Impl
{
    explicit Impl(xcb_connection_t* connection) : input(connection) {}
    x11host::SyntheticInput input;
};

// Borrows the connection that the HostWindow's ParentWindow owns. The window must outlive this
// Input, whose SyntheticInput keeps using the connection.
Input::Input(const HostWindow& window) : impl(std::make_unique<Impl>(window.impl->window.connection())) {}
Input::~Input() = default;

bool Input::available() const
{
    return impl->input.available();
}

void Input::moveTo(WindowId window, int16_t x, int16_t y)
{
    impl->input.moveTo(x11Window(window), x, y);
}

void Input::pressButton(Button button)
{
    impl->input.pressButton(x11Button(button));
}

void Input::releaseButton(Button button)
{
    impl->input.releaseButton(x11Button(button));
}

void Input::click(WindowId window, int16_t x, int16_t y, Button button)
{
    impl->input.click(x11Window(window), x, y, x11Button(button));
}

void Input::wheel(int notches)
{
    // Buttons 4 and 5 are the wheel's turns up and down.
    const uint8_t button = notches > 0 ? 4 : 5;
    // Each notch is one full press and release: -3 clicks button 5 three times. For 0 button 5 is
    // chosen too, but the loop does not run.
    for (int i = 0; i < std::abs(notches); ++i)
    {
        impl->input.pressButton(button);
        impl->input.releaseButton(button);
    }
}

// False when the keysym leads to no keycode; a true result says that a key was found, as fake()
// reports nothing back.
bool Input::pressKey(Key key)
{
    return impl->input.pressKey(keysymOf(key));
}

bool Input::releaseKey(Key key)
{
    return impl->input.releaseKey(keysymOf(key));
}

bool Input::tapKey(Key key)
{
    return impl->input.tapKey(keysymOf(key));
}

// Both arguments are ignored; repeats come only while a key is down, between pressKey() and
// releaseKey().
void Input::repeatHeldKey(Key, int)
{
    // The server's auto-repeat does it.
}

} // namespace kiv::windowhost
