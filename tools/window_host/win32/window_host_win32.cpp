// The window host on Windows: the Win32 host's parent window, message pump, SendInput and screenshots.
#include "window_host/window_host.h"

#include "pluginterfaces/gui/iplugview.h"
#include "vstgui/lib/cframe.h"
#include "vstgui/lib/platform/win32/window/window_timer_scheduler.h"
#include "window_host/win32/display.h"
#include "window_host/win32/message_pump.h"
#include "window_host/win32/parent_window.h"
#include "window_host/win32/synthetic_input.h"
#include "window_host/win32/window_capture.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

namespace kiv::windowhost
{

namespace
{
// WindowId is an integer as wide as a pointer, so the handle survives the trip there and back; 0
// becomes a null HWND.
HWND win32Window(WindowId window)
{
    return reinterpret_cast<HWND>(window);
}

int win32Button(Button button)
{
    switch (button)
    {
    case Button::Middle:
        return VK_MBUTTON;
    case Button::Right:
        return VK_RBUTTON;
    default:
        return VK_LBUTTON;
    }
}

struct KeyRow
{
    VSTGUI::VirtualKey virt;
    WORD vk;
};

// vkOf searches these rows for keys that type no character. A VirtualKey without a row gives 0,
// which makes the key methods below return false, so a new key needs only a row here. The
// modifiers use the codes that name no side, VK_SHIFT rather than VK_LSHIFT.
constexpr std::array kKeys{
    KeyRow{VSTGUI::VirtualKey::Back, VK_BACK},
    KeyRow{VSTGUI::VirtualKey::Tab, VK_TAB},
    KeyRow{VSTGUI::VirtualKey::Return, VK_RETURN},
    KeyRow{VSTGUI::VirtualKey::Escape, VK_ESCAPE},
    KeyRow{VSTGUI::VirtualKey::Space, VK_SPACE},
    KeyRow{VSTGUI::VirtualKey::End, VK_END},
    KeyRow{VSTGUI::VirtualKey::Home, VK_HOME},
    KeyRow{VSTGUI::VirtualKey::Left, VK_LEFT},
    KeyRow{VSTGUI::VirtualKey::Up, VK_UP},
    KeyRow{VSTGUI::VirtualKey::Right, VK_RIGHT},
    KeyRow{VSTGUI::VirtualKey::Down, VK_DOWN},
    KeyRow{VSTGUI::VirtualKey::PageUp, VK_PRIOR},
    KeyRow{VSTGUI::VirtualKey::PageDown, VK_NEXT},
    KeyRow{VSTGUI::VirtualKey::Delete, VK_DELETE},
    KeyRow{VSTGUI::VirtualKey::ShiftModifier, VK_SHIFT},
    KeyRow{VSTGUI::VirtualKey::ControlModifier, VK_CONTROL},
    KeyRow{VSTGUI::VirtualKey::AltModifier, VK_MENU},
};

// The key that types a character in the keyboard layout (its shift state is the caller's), 0 when none.
WORD vkOf(Key key)
{
    // The character wins when both members are set; virt counts only when character is 0.
    if (key.character != 0)
    {
        // VkKeyScanW takes a single UTF-16 unit. Without this test the cast would cut 0x1F600 down
        // to 0xF600 and look up a different character.
        if (key.character > 0xffff)
            return 0;
        // The low byte is the virtual key and the high byte the shift state. On a US layout 'A'
        // gives 0x0141, of which 0x41 is kept, the same key as for 'a'; a caller that wants the
        // capital must hold Shift itself. The result -1 has to be caught before the mask, which
        // would turn it into key 0xff.
        const SHORT scan = VkKeyScanW(static_cast<WCHAR>(key.character));
        return scan == -1 ? 0 : static_cast<WORD>(scan & 0xff);
    }
    const auto row =
        std::find_if(kKeys.begin(), kKeys.end(), [&](const KeyRow& r) { return r.virt == key.virt; });
    return row == kKeys.end() ? 0 : row->vk;
}
} // namespace

Steinberg::FIDString platformType()
{
    return Steinberg::kPlatformTypeHWND;
}

VSTGUI::PlatformType framePlatformType()
{
    return VSTGUI::PlatformType::kHWND;
}

bool displayAvailable()
{
    return win32host::displayAvailable();
}

// Zero means no timers, but also a frame without a platform frame or a scheduler of another type,
// since the cast then gives null.
std::size_t frameTimerCount(VSTGUI::CFrame& frame)
{
    auto* platform = frame.getPlatformFrame();
    const auto* timers =
        platform ? dynamic_cast<VSTGUI::Win32::WindowTimerScheduler*>(platform->getTimerScheduler())
                 : nullptr;
    return timers ? timers->count() : 0;
}

// Must be called while the window exists, as a destroyed handle has no class to ask for. The
// result is a copy that outlives the window, so windowClassRegistered can be asked about it
// afterwards.
WindowClass windowClassOf(WindowId window)
{
    wchar_t name[256];
    const int length = GetClassNameW(win32Window(window), name, 256);
    if (length <= 0)
        return {};
    return {std::wstring(name, static_cast<size_t>(length)),
            static_cast<std::uintptr_t>(GetClassLongPtrW(win32Window(window), GCLP_HMODULE))};
}

bool windowClassRegistered(const WindowClass& windowClass)
{
    if (windowClass.name.empty())
        return false;
    WNDCLASSEXW info{};
    info.cbSize = sizeof(info);
    // The class is looked up by module and name together, because two modules can each register a
    // class of the same name.
    return GetClassInfoExW(reinterpret_cast<HINSTANCE>(windowClass.module), windowClass.name.c_str(),
                           &info) != 0;
}

bool loopTakesRegistrations()
{
    return false;
}

struct HostLoop::Impl
{
    win32host::MessagePump pump;
};

HostLoop::HostLoop() : impl(std::make_unique<Impl>()) {}
// Defined here, where Impl is complete: the unique_ptr has to be able to delete it.
HostLoop::~HostLoop() = default;

Steinberg::FUnknown* HostLoop::plugFrameExtension()
{
    return nullptr;
}

std::unique_ptr<VSTGUI::IPlatformFrameConfig> HostLoop::makeFrameConfig()
{
    return nullptr;
}

void HostLoop::step(std::chrono::milliseconds maxWait)
{
    impl->pump.step(maxWait);
}

bool HostLoop::runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout)
{
    return impl->pump.runUntil(done, timeout);
}

void HostLoop::runFor(std::chrono::milliseconds duration)
{
    impl->pump.runFor(duration);
}

uint64_t HostLoop::timerCallCount() const
{
    return impl->pump.timerCallCount();
}

std::size_t HostLoop::eventHandlerCount() const
{
    return 0;
}

std::size_t HostLoop::timerCount() const
{
    return 0;
}

int32_t HostLoop::referenceCount() const
{
    return 0;
}

// The registration counts above are constant zeros on this system, so they prove nothing about
// timers; the answer comes from the pump alone.
bool HostLoop::timersGone() const
{
    return !impl->pump.timerWindowsRemain();
}

struct HostWindow::Impl
{
    // ParentWindow cannot be copied, so it is built in place from the arguments. It lives exactly
    // as long as the HostWindow that owns this Impl.
    Impl(uint16_t width, uint16_t height, int16_t x, int16_t y) : window(width, height, x, y) {}
    win32host::ParentWindow window;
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
    return reinterpret_cast<WindowId>(impl->window.id());
}

void* HostWindow::handle() const
{
    return impl->window.handle();
}

std::vector<WindowId> HostWindow::children() const
{
    std::vector<WindowId> found;
    for (HWND child : impl->window.children())
        found.push_back(reinterpret_cast<WindowId>(child));
    return found;
}

bool HostWindow::windowExists(WindowId window) const
{
    return win32host::ParentWindow::windowExists(win32Window(window));
}

bool HostWindow::geometry(WindowId window, int16_t& x, int16_t& y, uint16_t& width, uint16_t& height) const
{
    return win32host::ParentWindow::geometry(win32Window(window), x, y, width, height);
}

bool HostWindow::isMapped(WindowId window) const
{
    return win32host::ParentWindow::isVisible(win32Window(window));
}

void HostWindow::focus(WindowId window) const
{
    impl->window.focus(win32Window(window));
}

void HostWindow::sync() const
{
    // Window requests on Windows are done when their call returns; GDI's batch is all that may wait.
    GdiFlush();
}

// Compares keys, not characters: 'a' and 'A' share a key on a US layout and get the same answer. A
// key that vkOf cannot find counts as not received.
bool HostWindow::receivedKeyPress(Key key) const
{
    const WORD vk = vkOf(key);
    return vk != 0 && impl->window.receivedKeyPress(vk);
}

VSTGUI::OffscreenImage HostWindow::capture(WindowId window) const
{
    const win32host::WindowPixels captured = win32host::captureWindow(win32Window(window));
    if (captured.width <= 0 || captured.height <= 0)
        return VSTGUI::OffscreenImage(1, 1);
    VSTGUI::OffscreenImage image(captured.width, captured.height);
    // Opaque pixels are the same premultiplied or not.
    std::memcpy(image.pixels(), captured.pixels.data(), captured.pixels.size() * sizeof(uint32_t));
    return image;
}

struct Input::Impl
{
    win32host::SyntheticInput input;
};

// The window is not kept, because SendInput addresses no window: keys go to whichever one has the
// keyboard focus. Call HostWindow::focus before sending keys.
Input::Input(const HostWindow&) : impl(std::make_unique<Impl>()) {}
Input::~Input() = default;

bool Input::available() const
{
    return impl->input.available();
}

void Input::moveTo(WindowId window, int16_t x, int16_t y)
{
    impl->input.moveTo(win32Window(window), x, y);
}

void Input::pressButton(Button button)
{
    impl->input.pressButton(win32Button(button));
}

void Input::releaseButton(Button button)
{
    impl->input.releaseButton(win32Button(button));
}

void Input::click(WindowId window, int16_t x, int16_t y, Button button)
{
    impl->input.click(win32Window(window), x, y, win32Button(button));
}

void Input::wheel(int notches)
{
    impl->input.wheel(notches);
}

bool Input::pressKey(Key key)
{
    const WORD vk = vkOf(key);
    return vk != 0 && impl->input.pressKey(vk);
}

bool Input::releaseKey(Key key)
{
    const WORD vk = vkOf(key);
    return vk != 0 && impl->input.releaseKey(vk);
}

// The release is sent only when the press was accepted, so false can also mean that the key went
// down and its release was refused.
bool Input::tapKey(Key key)
{
    const WORD vk = vkOf(key);
    return vk != 0 && impl->input.tapKey(vk);
}

// Sends presses without a release: with times 3, three key-downs follow each other. The caller
// makes the first press and the final release. An unknown key or a count of zero or less sends
// nothing, and a refused press is not reported.
void Input::repeatHeldKey(Key key, int times)
{
    const WORD vk = vkOf(key);
    for (int i = 0; i < times && vk != 0; ++i)
        impl->input.pressKey(vk);
}

} // namespace kiv::windowhost
