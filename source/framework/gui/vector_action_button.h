// VectorActionButton: a rounded push button, primary (filled accent) or secondary (dark, outlined).
#pragma once

#include "framework/gui/theme.h"
#include "vstgui/lib/ccontrol.h"

#include <cstdint>
#include <string>

namespace kiv::gui
{

class VectorActionButton : public VSTGUI::CControl
{
public:
    enum VisualState : int32_t
    {
        kRest = 1,
        kHover = 2,
        kPressed = 3,
    };
    static constexpr int32_t kPrimary = 1;
    static constexpr int32_t kSecondary = 0;

    VectorActionButton(const VSTGUI::CRect& size, VSTGUI::IControlListener* listener, int32_t tag);
    ~VectorActionButton() noexcept override;

    VSTGUI::CView* newCopy() const override { return nullptr; }
    void draw(VSTGUI::CDrawContext* context) override;
    void onMouseDownEvent(VSTGUI::MouseDownEvent& event) override;
    void onMouseMoveEvent(VSTGUI::MouseMoveEvent& event) override;
    void onMouseUpEvent(VSTGUI::MouseUpEvent& event) override;
    void onMouseCancelEvent(VSTGUI::MouseCancelEvent& event) override;
    void onMouseEnterEvent(VSTGUI::MouseEnterEvent& event) override;
    void onMouseExitEvent(VSTGUI::MouseExitEvent& event) override;
    void onKeyboardEvent(VSTGUI::KeyboardEvent& event) override;

    void setLabel(const std::string& text);
    // 1 primary, anything else secondary.
    void setStyle(int32_t style);
    void setAccentColour(const VSTGUI::CColor& colour);
    // 0: the look follows the mouse; anything else is drawn as that state.
    void setForcedState(int32_t state);
    void setHighlighted(bool on);

    // One momentary pulse: the listener sees 1.0 inside a begin/end pair; the value is 0 again afterwards.
    void fire();

    int32_t visualState() const;
    bool isFocusHighlighted() const;
    const std::string& getLabel() const { return label; }
    bool isHovered() const { return hovered; }
    bool isPressed() const { return pressed; }

private:
    bool isInside(const VSTGUI::CPoint& where) const;

    std::string label;
    int32_t style{kSecondary};
    VSTGUI::CColor accentColour{theme::primaryFill};
    int32_t forcedState{0};
    bool hovered{false};
    bool pressed{false};
    bool highlighted{false};
};

} // namespace kiv::gui
