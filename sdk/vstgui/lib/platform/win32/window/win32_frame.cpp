// Win32::Frame: a frame's child window inside the host's HWND, painted with Direct2D on WM_PAINT and run by
// the window's own messages and timers.
#include "win32_frame.h"

#include "../../../cdrawcontext.h"
#include "../../../platform/window_pixel_extent.h"
#include "../direct2d/direct2d_draw_context.h"
#include "frame_window_class.h"
#include "key_translation.h"
#include "paint_turn.h"
#include "window_dpi.h"

#include <windowsx.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace VSTGUI::Win32
{

namespace
{
CPoint pointOf(LPARAM lParam)
{
    return CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
}

MouseEventButtonState buttonsFromFlags(WPARAM flags)
{
    MouseEventButtonState buttons;
    if (flags & MK_LBUTTON)
        buttons.add(MouseButton::Left);
    if (flags & MK_MBUTTON)
        buttons.add(MouseButton::Middle);
    if (flags & MK_RBUTTON)
        buttons.add(MouseButton::Right);
    if (flags & MK_XBUTTON1)
        buttons.add(MouseButton::Fourth);
    if (flags & MK_XBUTTON2)
        buttons.add(MouseButton::Fifth);
    return buttons;
}

// The buttons held now, for messages that carry no key flags.
WPARAM currentButtonFlags()
{
    WPARAM flags = 0;
    const auto held = [](int vk) { return (GetKeyState(vk) & 0x8000) != 0; };
    if (held(VK_LBUTTON))
        flags |= MK_LBUTTON;
    if (held(VK_MBUTTON))
        flags |= MK_MBUTTON;
    if (held(VK_RBUTTON))
        flags |= MK_RBUTTON;
    if (held(VK_XBUTTON1))
        flags |= MK_XBUTTON1;
    if (held(VK_XBUTTON2))
        flags |= MK_XBUTTON2;
    return flags;
}

constexpr WPARAM kAnyButton = MK_LBUTTON | MK_MBUTTON | MK_RBUTTON | MK_XBUTTON1 | MK_XBUTTON2;

// A key the frame passes on to its parent carries this mark, a bit of the key data that Windows reserves and
// leaves unset (bit 25; 27 and 28 are the dialog and menu modes): a host or bridge that relays it back into
// the frame's window hands on the mark too, and the frame never passes that key on again, as the X11 frame
// never passes on a key sent by a client.
constexpr LPARAM kPassedOnMark = LPARAM(1) << 25;

uint64_t messageTime()
{
    return static_cast<uint32_t>(GetMessageTime());
}
} // namespace

std::unique_ptr<IPlatformFrame> Frame::create(IPlatformFrameCallback* callback, const CRect& pixelSize,
                                              void* parent, IPlatformFrameConfig* /*config*/)
{
    const auto parentWindow = static_cast<HWND>(parent);
    if (callback == nullptr || parentWindow == nullptr || IsWindow(parentWindow) == 0)
        return nullptr;
    if (!ensureFrameWindowClass(&Frame::windowProcedure))
        return nullptr;
    std::unique_ptr<Frame> frame(new Frame(callback));
    if (!frame->openWindow(parentWindow, pixelSize))
        return nullptr;
    return frame;
}

Frame::~Frame() noexcept
{
    close();
}

bool Frame::openWindow(HWND parent, const CRect& pixelSize)
{
    size = windowPixelRect(pixelSize);
    // The frame's pointer reaches the window procedure with the first message, WM_NCCREATE.
    window = CreateWindowExW(0, frameWindowClassName(), L"", WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0,
                             0, static_cast<int>(size.getWidth()), static_cast<int>(size.getHeight()), parent,
                             nullptr, moduleInstance(), this);
    if (window == nullptr)
        return false;
    timers.setWindow(window);
    addOpenFrameScheduler(&timers);
    // The frame knows the window's real scale from its creation on: a later change to any other scale, 1
    // included, is then a change it passes on.
    callback->platformScaleFactorChanged(windowScaleFactor(window));
    ShowWindow(window, SW_SHOWNA);
    return true;
}

void Frame::close()
{
    if (!*alive)
        return;
    *alive = false;
    removeOpenFrameScheduler(&timers);
    timers.removeAll();
    {
        const PaintTurn turn;
        renderTarget.reset();
    }
    if (window != nullptr)
    {
        HWND closing = window;
        window = nullptr;
        // No message of the window's destruction reaches the frame any more.
        SetWindowLongPtrW(closing, GWLP_USERDATA, 0);
        if (GetCapture() == closing)
        {
            releasingCapture = true;
            ReleaseCapture();
            releasingCapture = false;
        }
        DestroyWindow(closing);
    }
}

void Frame::windowDestroyed()
{
    removeOpenFrameScheduler(&timers);
    timers.removeAll();
    {
        const PaintTurn turn;
        renderTarget.reset();
    }
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    window = nullptr;
    capturing = false;
}

void Frame::onFrameClosed()
{
    close();
}

ITimerScheduler* Frame::getTimerScheduler()
{
    return *alive && window != nullptr ? &timers : nullptr;
}

bool Frame::invalidRect(const CRect& rect)
{
    if (window == nullptr)
        return false;
    CRect area = rect;
    area.makeIntegral();
    area.bound(size);
    if (area.isEmpty())
        return true;
    const RECT r{static_cast<LONG>(area.left), static_cast<LONG>(area.top), static_cast<LONG>(area.right),
                 static_cast<LONG>(area.bottom)};
    InvalidateRect(window, &r, FALSE);
    return true;
}

bool Frame::setSize(const CRect& newPixelSize)
{
    if (window == nullptr)
        return false;
    const CRect newSize = windowPixelRect(newPixelSize);
    if (newSize == size)
        return true;
    size = newSize;
    SetWindowPos(window, nullptr, 0, 0, static_cast<int>(size.getWidth()), static_cast<int>(size.getHeight()),
                 SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    InvalidateRect(window, nullptr, FALSE);
    return true;
}

bool Frame::getSize(CRect& pixelSize) const
{
    pixelSize = size;
    return true;
}

bool Frame::getGlobalPosition(CPoint& position) const
{
    if (window == nullptr)
        return false;
    POINT origin{0, 0};
    if (ClientToScreen(window, &origin) == 0)
        return false;
    position = CPoint(origin.x, origin.y);
    return true;
}

bool Frame::getCurrentMousePosition(CPoint& mousePosition) const
{
    if (window == nullptr)
        return false;
    POINT where;
    if (GetCursorPos(&where) == 0 || ScreenToClient(window, &where) == 0)
        return false;
    mousePosition = CPoint(where.x, where.y);
    return true;
}

bool Frame::updateNow()
{
    if (window == nullptr)
        return false;
    // Paints at once what is invalid, through WM_PAINT.
    UpdateWindow(window);
    return true;
}

LRESULT CALLBACK Frame::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE)
    {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
        return DefWindowProcW(window, message, wParam, lParam);
    }
    auto* frame = reinterpret_cast<Frame*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (frame == nullptr || frame->window != window)
        return DefWindowProcW(window, message, wParam, lParam);
    try
    {
        return frame->handleMessage(message, wParam, lParam);
    }
    catch (...)
    {
        // Nothing may unwind into the system's or the host's message loop; the message counts as handled.
        return 0;
    }
}

LRESULT Frame::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Timers that views start while the window's messages run belong to this frame.
    TimerSchedulerScope scope(&timers);
    switch (message)
    {
    case WM_PAINT:
        paint();
        return 0;
    case WM_ERASEBKGND:
        // Painting covers every pixel; erasing first would only flicker.
        return 1;
    case WM_TIMER:
        if (timers.fire(wParam))
            return 0;
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
        handleButton(MouseButton::Left, message == WM_LBUTTONDOWN, wParam, lParam);
        return 0;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        handleButton(MouseButton::Middle, message == WM_MBUTTONDOWN, wParam, lParam);
        return 0;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        handleButton(MouseButton::Right, message == WM_RBUTTONDOWN, wParam, lParam);
        return 0;
    case WM_XBUTTONDOWN:
    case WM_XBUTTONUP:
        handleButton(GET_XBUTTON_WPARAM(wParam) == XBUTTON1 ? MouseButton::Fourth : MouseButton::Fifth,
                     message == WM_XBUTTONDOWN, wParam, lParam);
        return TRUE;
    case WM_MOUSEMOVE:
        handleMove(wParam, lParam);
        return 0;
    case WM_MOUSELEAVE:
        handleLeave();
        return 0;
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
        if (handleWheel(message == WM_MOUSEHWHEEL, wParam, lParam))
            return 0;
        break;
    case WM_CAPTURECHANGED:
        handleCaptureLost(reinterpret_cast<HWND>(lParam));
        return 0;
    case WM_KEYDOWN:
    case WM_KEYUP:
    {
        // The frame's own key, back from a parent that relays its keys: the editor had it and left it.
        if ((lParam & kPassedOnMark) != 0)
            return 0;
        auto alive_ = alive;
        if (handleKey(message == WM_KEYDOWN, false, wParam, lParam) || !*alive_ || window == nullptr)
            return 0;
        // Keys the editor does not use are the host's, as if typed to its window: posted, so that its loop's
        // shortcuts see them (and type their characters anew).
        if (HWND parent = GetParent(window))
            PostMessageW(parent, message, wParam, lParam | kPassedOnMark);
        return 0;
    }
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
        if (handleKey(message == WM_SYSKEYDOWN, true, wParam, lParam))
            return 0;
        break;
    case WM_DPICHANGED_AFTERPARENT:
        // The host's window went to a monitor of another DPI (a per-monitor aware host): the editor follows.
        callback->platformScaleFactorChanged(windowScaleFactor(window));
        return 0;
    case WM_GETDLGCODE:
        // The arrows step the controls; every other key stays with a host's dialog manager (Tab, Return,
        // Escape, its mnemonics).
        return DLGC_WANTARROWS;
    case WM_NCDESTROY:
    {
        const HWND going = window;
        windowDestroyed();
        return DefWindowProcW(going, message, wParam, lParam);
    }
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void Frame::paint()
{
    PAINTSTRUCT paintStruct{};
    HDC dc = BeginPaint(window, &paintStruct);
    // The update region is validated even when a view throws while drawing, or WM_PAINT would come again.
    struct EndPaintGuard
    {
        HWND window;
        PAINTSTRUCT& paintStruct;
        ~EndPaintGuard() { EndPaint(window, &paintStruct); }
    } const endPaint{window, paintStruct};
    if (dc == nullptr)
        return;
    CRect area(paintStruct.rcPaint.left, paintStruct.rcPaint.top, paintStruct.rcPaint.right,
               paintStruct.rcPaint.bottom);
    area.bound(size);
    if (area.isEmpty())
        return;
    // The target spans the whole client area at every paint, so that it keeps its surface from paint to
    // paint; the paint's device context lets only the invalid area through to the window.
    const RECT client{0, 0, static_cast<LONG>(size.getWidth()), static_cast<LONG>(size.getHeight())};
    const PaintTurn turn;
    ID2D1RenderTarget* target = renderTarget.bind(dc, client);
    if (target == nullptr)
        return;
    auto alive_ = alive;
    const auto context = makeOwned<Direct2D::Direct2DDrawContext>(target, size, 1.);
    context->beginDraw();
    {
        // Drawing ends even when a view's draw throws.
        struct EndDraw
        {
            CDrawContext& context;
            ~EndDraw() { context.endDraw(); }
        } const endDraw{*context};
        context->setClipRect(area);
        callback->platformDrawRect(context, area);
    }
    if (!*alive_)
        return;
    if (context->getEndDrawResult() == static_cast<int32_t>(D2DERR_RECREATE_TARGET))
    {
        // The device was lost: the next paint makes a new target and draws everything again.
        renderTarget.reset();
        InvalidateRect(window, nullptr, FALSE);
    }
}

void Frame::handleButton(MouseButton button, bool press, WPARAM wParam, LPARAM lParam)
{
    const CPoint where = pointOf(lParam);
    const Modifiers modifiers = modifiersFromMouseFlags(wParam);
    const uint64_t time = messageTime();
    auto alive_ = alive;
    if (press)
    {
        // A click leaves the keyboard focus where it is: the host's shortcuts keep working.
        // The window holds the pointer while a button is down, so the drag goes on outside it.
        if (GetCapture() != window)
            SetCapture(window);
        capturing = true;
        const ClickCounter::Limits limits{static_cast<uint32_t>(GetDoubleClickTime()),
                                          static_cast<double>(GetSystemMetrics(SM_CXDOUBLECLK) / 2),
                                          static_cast<double>(GetSystemMetrics(SM_CYDOUBLECLK) / 2)};
        MouseDownEvent down(where, MouseEventButtonState(button));
        down.modifiers = modifiers;
        down.clickCount = clicks.press(button, static_cast<uint32_t>(time), where, limits);
        down.timestamp = time;
        callback->platformOnEvent(down);
        return;
    }
    MouseUpEvent up(where, MouseEventButtonState(button));
    up.modifiers = modifiers;
    up.clickCount = clicks.count();
    up.timestamp = time;
    callback->platformOnEvent(up);
    if (!*alive_ || window == nullptr)
        return;
    // The pointer is given back once no button is held any more.
    if ((wParam & kAnyButton) == 0)
    {
        releaseCapture();
        if (pointerInside && !pointerInClient())
            sendExit();
    }
}

void Frame::handleMove(WPARAM wParam, LPARAM lParam)
{
    const CPoint where = pointOf(lParam);
    const MouseEventButtonState buttons = buttonsFromFlags(wParam);
    // The system repeats a move when nothing moved (a window appearing under the pointer): no news.
    if (where == lastMove && buttons == lastMoveButtons)
        return;
    lastMove = where;
    lastMoveButtons = buttons;
    const Modifiers modifiers = modifiersFromMouseFlags(wParam);
    auto alive_ = alive;
    if (!pointerInside && size.pointInside(where))
    {
        pointerInside = true;
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, window, 0};
        TrackMouseEvent(&track);
        MouseEnterEvent enter(where, buttons, modifiers);
        enter.timestamp = messageTime();
        callback->platformOnEvent(enter);
        if (!*alive_ || window == nullptr)
            return;
    }
    MouseMoveEvent move(where, buttons);
    move.modifiers = modifiers;
    move.timestamp = messageTime();
    callback->platformOnEvent(move);
}

void Frame::handleLeave()
{
    if (!pointerInside)
        return;
    // While the window holds the pointer it is still the window's; the release decides.
    if (capturing && GetCapture() == window)
    {
        if (!pointerInClient())
        {
            pointerInside = false;
            sendExit();
        }
        return;
    }
    pointerInside = false;
    sendExit();
}

void Frame::sendExit()
{
    pointerInside = false;
    lastMove = CPoint(-1., -1.);
    TRACKMOUSEEVENT cancel{sizeof(cancel), TME_LEAVE | TME_CANCEL, window, 0};
    TrackMouseEvent(&cancel);
    CPoint where;
    getCurrentMousePosition(where);
    const WPARAM flags = currentButtonFlags();
    MouseExitEvent exit(where, buttonsFromFlags(flags), currentModifiers());
    exit.timestamp = messageTime();
    callback->platformOnEvent(exit);
}

bool Frame::pointerInClient() const
{
    CPoint where;
    return getCurrentMousePosition(where) && size.pointInside(where);
}

bool Frame::handleWheel(bool horizontal, WPARAM wParam, LPARAM lParam)
{
    POINT screen{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ScreenToClient(window, &screen);
    MouseWheelEvent wheel;
    wheel.mousePosition = CPoint(screen.x, screen.y);
    wheel.modifiers = modifiersFromMouseFlags(GET_KEYSTATE_WPARAM(wParam));
    wheel.timestamp = messageTime();
    // One notch is 120; up and right are positive, as the X11 frame's wheel buttons give them.
    const double notches = static_cast<double>(GET_WHEEL_DELTA_WPARAM(wParam)) / WHEEL_DELTA;
    if (horizontal)
        wheel.deltaX = notches;
    else
        wheel.deltaY = notches;
    callback->platformOnEvent(wheel);
    // Unused turns go on to the host's window.
    return wheel.consumed;
}

void Frame::releaseCapture()
{
    capturing = false;
    if (GetCapture() != window)
        return;
    releasingCapture = true;
    ReleaseCapture();
    releasingCapture = false;
}

void Frame::handleCaptureLost(HWND newOwner)
{
    if (releasingCapture || !capturing || newOwner == window)
        return;
    // Another window took the pointer in the middle of a drag: its release will never come here, so the
    // drag ends as a cancelled one and the control closes its edit.
    capturing = false;
    MouseCancelEvent cancel;
    callback->platformOnEvent(cancel);
}

bool Frame::handleKey(bool press, bool withAlt, WPARAM wParam, LPARAM lParam)
{
    const auto vk = static_cast<uint32_t>(wParam & 0xff);
    const bool extended = (lParam & (1 << 24)) != 0;
    KeyboardEvent key(press ? EventType::KeyDown : EventType::KeyUp);
    key.virt = virtualKeyOf(vk, extended);
    key.modifiers = currentModifiers();
    key.timestamp = messageTime();
    if (press)
    {
        // Bit 30: the key was down before this message, so this press is the keyboard's repeat.
        key.isRepeat = (lParam & (1 << 30)) != 0;
        // The host's loop translated the key before dispatching it: its character is queued next.
        MSG typed;
        char32_t character = 0;
        // With Alt the character stays queued: it is the host's menu key when the editor leaves the key
        // alone.
        const UINT typedMessage = withAlt ? WM_SYSCHAR : WM_CHAR;
        if (PeekMessageW(&typed, window, typedMessage, typedMessage, withAlt ? PM_NOREMOVE : PM_REMOVE) != 0)
        {
            character = static_cast<char32_t>(typed.wParam & 0xffff);
            // A character beyond the basic plane comes as two halves.
            MSG low;
            if (!withAlt && character >= 0xd800 && character < 0xdc00 &&
                PeekMessageW(&low, window, WM_CHAR, WM_CHAR, PM_REMOVE) != 0)
                character = 0x10000 + ((character - 0xd800) << 10) + ((low.wParam & 0xffff) - 0xdc00);
        }
        // Without a translation, and with Control (which types control codes), the key's own character.
        if (key.virt == VirtualKey::None && (character < 0x20 || character == 0x7f))
            character = fallbackCharacter(vk, key.modifiers.has(ModifierKey::Shift),
                                          (GetKeyState(VK_CAPITAL) & 1) != 0);
        // Return, Tab, Escape and Backspace are told by the virtual key alone, as on X11.
        if (character < 0x20 || character == 0x7f)
            character = 0;
        key.character = character;
        keyCharacters[vk] = character;
    }
    else
    {
        key.character = keyCharacters[vk];
        keyCharacters[vk] = 0;
    }
    callback->platformOnEvent(key);
    return key.consumed;
}

} // namespace VSTGUI::Win32
