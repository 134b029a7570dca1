// A host's side of a real editor window on this system, for tests: the parent window, the host's loop,
// synthetic input and screenshots. One header over the X11 host (Linux) and the Win32 host (Windows).
#pragma once

#include "pluginterfaces/base/funknown.h"
#include "vstgui/lib/events.h"
#include "vstgui/lib/offscreen/offscreen_image.h"
#include "vstgui/lib/platform/iplatformframe.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace VSTGUI
{
class CFrame;
}

namespace kiv::windowhost
{

// A window of the system as a number: an X11 window id, or an HWND.
using WindowId = std::uintptr_t;

// The platform type a host names in IPlugView::attached on this system ("X11EmbedWindowID", "HWND").
Steinberg::FIDString platformType();
// The frame's platform type on this system, for CFrame::open.
VSTGUI::PlatformType framePlatformType();
// True when windows can be shown (an X server answers; Windows has a desktop).
bool displayAvailable();
// The window of an open frame.
WindowId frameWindow(const VSTGUI::CFrame& frame);
// Timers running on an open frame's own loop (its host's run loop, or its window's timers).
std::size_t frameTimerCount(VSTGUI::CFrame& frame);
// The window class a window was made with, where the system keeps classes: on Windows its name and module;
// empty on X11, which has none.
struct WindowClass
{
    std::wstring name;
    std::uintptr_t module = 0;
};
WindowClass windowClassOf(WindowId window);
// Whether the system still has the class registered (never for an empty one).
bool windowClassRegistered(const WindowClass& windowClass);
// Whether a frame registers its descriptors and timers with the host's loop (Linux's run loop) rather than
// keeping them on its own window (Windows).
bool loopTakesRegistrations();

// The host's loop, which the test steps: on Linux a run loop the plug-in registers its descriptors and
// timers with, on Windows the thread's message queue, where the plug-in registers nothing.
class HostLoop
{
public:
    HostLoop();
    HostLoop(const HostLoop&) = delete;
    HostLoop& operator=(const HostLoop&) = delete;
    ~HostLoop();

    // What the host's IPlugFrame offers besides itself for the loop (the Linux IRunLoop); null on Windows.
    Steinberg::FUnknown* plugFrameExtension();
    // What CFrame::open needs for the loop on this system (X11's run-loop configuration, which holds a
    // reference on the loop while it lives); null on Windows.
    std::unique_ptr<VSTGUI::IPlatformFrameConfig> makeFrameConfig();

    // Waits at most maxWait for work, then does what is due.
    void step(std::chrono::milliseconds maxWait = std::chrono::milliseconds(0));
    // Steps until done() holds or timeout passed; answers done().
    bool runUntil(const std::function<bool()>& done,
                  std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));
    void runFor(std::chrono::milliseconds duration);

    // Timer calls made so far (run-loop timer handlers; WM_TIMER messages).
    uint64_t timerCallCount() const;
    // What the plug-in has registered with the host's loop and references it holds on it: descriptor
    // handlers, timers and references. Windows hosts hold nothing of a plug-in: all zero there.
    std::size_t eventHandlerCount() const;
    std::size_t timerCount() const;
    int32_t referenceCount() const;
    // No timer of the plug-in can fire any more: nothing is registered, and every window that timers fired
    // on is gone.
    bool timersGone() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

// A key to type: a character, or a key that types none.
struct Key
{
    char32_t character = 0;
    VSTGUI::VirtualKey virt = VSTGUI::VirtualKey::None;
};
inline Key characterKey(char32_t character)
{
    return Key{character, VSTGUI::VirtualKey::None};
}
inline Key virtualKey(VSTGUI::VirtualKey virt)
{
    return Key{0, virt};
}

// A host's top-level window, the parent into which a plug-in opens its editor; shown on return.
class HostWindow
{
public:
    // At (x, y) on the screen: windows of tests that run together must not cover each other.
    HostWindow(uint16_t width, uint16_t height, int16_t x = 0, int16_t y = 0);
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;
    ~HostWindow();

    bool valid() const;
    WindowId id() const;
    // The window as a plug-in view's attached() receives it.
    void* handle() const;

    // The windows directly inside this one, as the system knows them now.
    std::vector<WindowId> children() const;
    bool windowExists(WindowId window) const;
    // The size and position of a window relative to its parent, or false when it is unknown.
    bool geometry(WindowId window, int16_t& x, int16_t& y, uint16_t& width, uint16_t& height) const;
    // Whether the window is shown (viewable when its parents are).
    bool isMapped(WindowId window) const;
    // Gives the keyboard focus to a window, so that synthetic keys reach it.
    void focus(WindowId window) const;
    // Waits until the system has handled every request made so far.
    void sync() const;
    // Whether a press of the key has reached this window itself (not one inside it) since it was made: typed
    // while it held the keyboard, or passed on to it by a window inside it.
    bool receivedKeyPress(Key key) const;
    // The window's contents now, opaque; a 1 × 1 transparent image when the window cannot be read.
    VSTGUI::OffscreenImage capture(WindowId window) const;

private:
    friend class Input;
    struct Impl;
    std::unique_ptr<Impl> impl;
};

enum class Button
{
    Left,
    Middle,
    Right,
};

// Synthetic input as a user at the machine gives it (XTest, SendInput): it reaches the windows when the
// loop next runs.
class Input
{
public:
    explicit Input(const HostWindow& window);
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;
    ~Input();

    bool available() const;
    // Moves the pointer to (x, y) inside a window.
    void moveTo(WindowId window, int16_t x, int16_t y);
    void pressButton(Button button = Button::Left);
    void releaseButton(Button button = Button::Left);
    // Moves to (x, y) inside the window, presses and releases a button there.
    void click(WindowId window, int16_t x, int16_t y, Button button = Button::Left);
    // Turns the vertical wheel by notches, positive up.
    void wheel(int notches);
    // False when no key of the keyboard gives it.
    bool pressKey(Key key);
    bool releaseKey(Key key);
    bool tapKey(Key key);
    // What the keyboard does while a key stays down: on X11 the server repeats by itself; on Windows each
    // repeat is another press of the held key, which this sends times times.
    void repeatHeldKey(Key key, int times);

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace kiv::windowhost
