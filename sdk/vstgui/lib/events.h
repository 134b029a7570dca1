// The event classes that the frame hands to views: mouse, wheel and keyboard events with modifiers.
#pragma once

#include "cbuttonstate.h"
#include "cpoint.h"

#include <cstdint>

namespace VSTGUI
{

// Defines the events as a hierarchy that gains data level by level: type and consumed mark first,
// then modifiers, position, buttons and click count. The default constructors of the concrete
// mouse events set the matching type, and their other constructors delegate to these before
// filling in fields. Pressed modifiers and buttons are bit sets in small wrapper types, which the
// two functions at the end turn into the legacy state.
enum class EventType : uint32_t
{
    Unknown,
    MouseDown,
    MouseMove,
    MouseUp,
    MouseCancel,
    MouseEnter,
    MouseExit,
    MouseWheel,
    ZoomGesture,
    KeyUp,
    KeyDown,
};

// The virtual functions make the hierarchy polymorphic, which the dynamic_cast in
// buttonStateFromMouseEvent depends on.
struct Event
{
    Event() = default;
    explicit Event(EventType type) : type(type) {}
    Event(const Event&) = default;
    Event& operator=(const Event&) = default;
    virtual ~Event() = default;

    EventType type{EventType::Unknown};
    uint64_t id{0};
    uint64_t timestamp{0};
    /** Set by the handler that dealt with the event; the sender stops passing it on. */
    bool consumed{false};
};

// One bit per key, so keys combine: Shift with Control is 1 | 4 = 5.
enum class ModifierKey : uint32_t
{
    None = 0,
    Shift = 1 << 0,
    Alt = 1 << 1,
    Control = 1 << 2,
    Super = 1 << 3,
};

// A set of pressed keys. None has no bit, so has(None) is false even for an empty set; empty() or
// is(None) tests for that.
struct Modifiers
{
    constexpr Modifiers() = default;
    constexpr explicit Modifiers(ModifierKey key) : data(static_cast<uint32_t>(key)) {}

    /** True when the key is among the pressed ones. */
    constexpr bool has(ModifierKey key) const { return (data & static_cast<uint32_t>(key)) != 0; }
    /** True when exactly this key is pressed and no other. */
    constexpr bool is(ModifierKey key) const { return data == static_cast<uint32_t>(key); }
    constexpr bool empty() const { return data == 0; }
    void add(ModifierKey key) { data |= static_cast<uint32_t>(key); }
    // Clears this key's bit alone: removing Shift from 5 leaves 4, and removing a key that is not
    // set changes nothing.
    void remove(ModifierKey key) { data &= ~static_cast<uint32_t>(key); }
    void clear() { data = 0; }
    constexpr uint32_t raw() const { return data; }
    constexpr bool operator==(const Modifiers& o) const { return data == o.data; }

private:
    uint32_t data{0};
};

// The bits start at 1 << 1, so they overlap those of ModifierKey: Left and Alt are both 2. Raw
// values of the two sets must not be mixed in one word.
enum class MouseButton : uint32_t
{
    None = 0,
    Left = 1 << 1,
    Middle = 1 << 2,
    Right = 1 << 3,
    Fourth = 1 << 4,
    Fifth = 1 << 5,
};

struct MouseEventButtonState
{
    constexpr MouseEventButtonState() = default;
    // Not explicit, unlike the constructor of Modifiers, so a plain MouseButton can be passed
    // where an event constructor takes a button state.
    constexpr MouseEventButtonState(MouseButton button) : data(static_cast<uint32_t>(button)) {}

    /** True when the left button alone is pressed. */
    constexpr bool isLeft() const { return is(MouseButton::Left); }
    constexpr bool isMiddle() const { return is(MouseButton::Middle); }
    constexpr bool isRight() const { return is(MouseButton::Right); }
    // An exact match: with left and right held the data is 2 | 8 = 10, so is(Left) is false while
    // has(Left) is true.
    constexpr bool is(MouseButton button) const { return data == static_cast<uint32_t>(button); }
    constexpr bool has(MouseButton button) const { return (data & static_cast<uint32_t>(button)) != 0; }
    constexpr bool empty() const { return data == 0; }
    void add(MouseButton button) { data |= static_cast<uint32_t>(button); }
    // Replaces the whole set, where add keeps the buttons already in it.
    void set(MouseButton button) { data = static_cast<uint32_t>(button); }
    void clear() { data = 0; }
    constexpr uint32_t raw() const { return data; }
    constexpr bool operator==(const MouseEventButtonState& o) const { return data == o.data; }

private:
    uint32_t data{0};
};

// The inherited constructors, here and in the levels below, carry the event type up to Event.
struct ModifierEvent : Event
{
    using Event::Event;
    Modifiers modifiers;
};

struct MousePositionEvent : ModifierEvent
{
    using ModifierEvent::ModifierEvent;
    /** In the coordinates of the receiving view's parent, the system of its getViewSize(). */
    CPoint mousePosition;
};

struct MouseEvent : MousePositionEvent
{
    using MousePositionEvent::MousePositionEvent;
    MouseEventButtonState buttonState;
};

// The level that buttonStateFromMouseEvent casts to when it looks for a double click.
struct MouseDownUpMoveEvent : MouseEvent
{
    using MouseEvent::MouseEvent;
    // The constructors leave this at 0, so whoever makes the event sets it; above 1 it becomes the
    // legacy double-click flag.
    uint32_t clickCount{0};
};

struct MouseDownEvent : MouseDownUpMoveEvent
{
    MouseDownEvent() : MouseDownUpMoveEvent(EventType::MouseDown) {}
    // Delegating first sets the type; modifiers and clickCount keep their defaults and are set
    // afterwards when needed.
    MouseDownEvent(const CPoint& pos, MouseEventButtonState buttons) : MouseDownEvent()
    {
        mousePosition = pos;
        buttonState = buttons;
    }
};

struct MouseMoveEvent : MouseDownUpMoveEvent
{
    MouseMoveEvent() : MouseDownUpMoveEvent(EventType::MouseMove) {}
    // The buttons default to none, as the mouse can move without one held.
    MouseMoveEvent(const CPoint& pos, MouseEventButtonState buttons = {}) : MouseMoveEvent()
    {
        mousePosition = pos;
        buttonState = buttons;
    }
};

struct MouseUpEvent : MouseDownUpMoveEvent
{
    MouseUpEvent() : MouseDownUpMoveEvent(EventType::MouseUp) {}
    MouseUpEvent(const CPoint& pos, MouseEventButtonState buttons) : MouseUpEvent()
    {
        mousePosition = pos;
        buttonState = buttons;
    }
};

// Derives from Event directly, so a handler gets no position, buttons or modifiers with it and
// must not cast it to MouseEvent.
struct MouseCancelEvent : Event
{
    MouseCancelEvent() : Event(EventType::MouseCancel) {}
};

// Derives from MouseEvent and so has no click count; its legacy state never holds the double-click
// flag.
struct MouseEnterEvent : MouseEvent
{
    MouseEnterEvent() : MouseEvent(EventType::MouseEnter) {}
    MouseEnterEvent(const CPoint& pos, MouseEventButtonState buttons = {}, Modifiers mods = {})
        : MouseEnterEvent()
    {
        mousePosition = pos;
        buttonState = buttons;
        modifiers = mods;
    }
};

struct MouseExitEvent : MouseEvent
{
    MouseExitEvent() : MouseEvent(EventType::MouseExit) {}
    MouseExitEvent(const CPoint& pos, MouseEventButtonState buttons = {}, Modifiers mods = {})
        : MouseExitEvent()
    {
        mousePosition = pos;
        buttonState = buttons;
        modifiers = mods;
    }
};

// Carries modifiers and a position but no buttons, so only buttonStateFromEventModifiers can be
// used for its legacy state.
struct MouseWheelEvent : MousePositionEvent
{
    // Unscoped with an integer base, so the values can be combined with | and stored in flags
    // without a cast.
    enum Flags : uint32_t
    {
        DirectionInvertedFromDevice = 1 << 0,
        PreciseDeltas = 1 << 1,
    };

    MouseWheelEvent() : MousePositionEvent(EventType::MouseWheel) {}

    CCoord deltaX{0.};
    CCoord deltaY{0.};
    uint32_t flags{0};
};

// Consecutive numbers, not bits: Back is 1 and Tab is 2. Compare them with ==, and note that a new
// entry in the middle shifts the values after it.
enum class VirtualKey : uint32_t
{
    None = 0,
    Back,
    Tab,
    Clear,
    Return,
    Pause,
    Escape,
    Space,
    Next,
    End,
    Home,
    Left,
    Up,
    Right,
    Down,
    PageUp,
    PageDown,
    Select,
    Print,
    Enter,
    Snapshot,
    Insert,
    Delete,
    Help,
    NumPad0,
    NumPad1,
    NumPad2,
    NumPad3,
    NumPad4,
    NumPad5,
    NumPad6,
    NumPad7,
    NumPad8,
    NumPad9,
    Multiply,
    Add,
    Separator,
    Subtract,
    Decimal,
    Divide,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    NumLock,
    Scroll,
    ShiftModifier,
    ControlModifier,
    AltModifier,
    Equals,
};

struct KeyboardEvent : ModifierEvent
{
    // A key press unless told otherwise; a release has to pass EventType::KeyUp.
    KeyboardEvent(EventType type = EventType::KeyDown) : ModifierEvent(type) {}

    /** The typed character as a Unicode code point, 0 for keys without one. */
    char32_t character{0};
    VirtualKey virt{VirtualKey::None};
    bool isRepeat{false};
};

/** The legacy button-state form of an event's buttons and modifiers. */
CButtonState buttonStateFromEventModifiers(const Modifiers& mods);
CButtonState buttonStateFromMouseEvent(const MouseEvent& event);

} // namespace VSTGUI
