// VectorKnob: the rotary value control, changed by vertical drags, arrow and page keys and the wheel.
#pragma once

#include "framework/gui/theme.h"
#include "framework/gui/vector_control_base.h"

namespace kiv::gui
{

// A knob that turns vertical pointer travel into a value measured from where the press began,
// leaving stepping, edit gestures and text bands to VectorControlBase.
class VectorKnob : public VectorControlBase
{
public:
    // Vertical travel that covers the whole range.
    static constexpr double kDragRange = 200.0;
    // Used only for continuous values, like kWheelStep; with a step count set, the base class
    // moves by whole steps instead.
    static constexpr double kKeyStep = 0.01;
    static constexpr double kWheelStep = 0.02;

    VectorKnob(const VSTGUI::CRect& size, VSTGUI::IControlListener* listener, int32_t tag);
    ~VectorKnob() noexcept override;

    VSTGUI::CView* newCopy() const override { return nullptr; }
    void draw(VSTGUI::CDrawContext* context) override;
    void onMouseDownEvent(VSTGUI::MouseDownEvent& event) override;
    void onMouseMoveEvent(VSTGUI::MouseMoveEvent& event) override;
    void onMouseWheelEvent(VSTGUI::MouseWheelEvent& event) override;
    void onKeyboardEvent(VSTGUI::KeyboardEvent& event) override;

    void setArcColour(const VSTGUI::CColor& colour);
    void setPointerColour(const VSTGUI::CColor& colour);
    const VSTGUI::CColor& getArcColour() const { return arcColour; }
    const VSTGUI::CColor& getPointerColour() const { return pointerColour; }

private:
    // Arc and pointer start out alike, and each setter changes just its own colour.
    VSTGUI::CColor arcColour{theme::focusRing};
    VSTGUI::CColor pointerColour{theme::focusRing};
    double dragStartY{0.0};
    // Value at the press. From 0.2, moving up 50 of the 200 units gives 0.45.
    double dragStartValue{0.0};
};

} // namespace kiv::gui
