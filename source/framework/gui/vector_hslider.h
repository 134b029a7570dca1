// VectorHSlider: the horizontal slider: a thin track, a fill up to the thumb and a round thumb.
#pragma once

#include "framework/gui/theme.h"
#include "framework/gui/vector_control_base.h"

namespace kiv::gui
{

// A slider whose geometry methods are shared by painting and mouse handling, while stepping, edit
// gestures and text bands come from VectorControlBase.
class VectorHSlider : public VectorControlBase
{
public:
    // Distance of the track's ends from the view's sides.
    static constexpr double kTrackInset = 12.0;
    // This and kWheelStep are fractions of the full range and apply to continuous values; once a
    // step count is set, a key or wheel event moves by whole steps.
    static constexpr double kKeyStep = 0.01;
    static constexpr double kWheelStep = 0.02;

    VectorHSlider(const VSTGUI::CRect& size, VSTGUI::IControlListener* listener, int32_t tag);
    ~VectorHSlider() noexcept override;

    VSTGUI::CView* newCopy() const override { return nullptr; }
    void draw(VSTGUI::CDrawContext* context) override;
    void onMouseDownEvent(VSTGUI::MouseDownEvent& event) override;
    void onMouseMoveEvent(VSTGUI::MouseMoveEvent& event) override;
    void onMouseWheelEvent(VSTGUI::MouseWheelEvent& event) override;
    void onKeyboardEvent(VSTGUI::KeyboardEvent& event) override;

    void setFillColour(const VSTGUI::CColor& colour);
    void setThumbColour(const VSTGUI::CColor& colour);
    const VSTGUI::CColor& getFillColour() const { return fillColour; }
    const VSTGUI::CColor& getThumbColour() const { return thumbColour; }

    double trackLeft() const;
    // At least one unit to the right of trackLeft(), however narrow the view is.
    double trackRight() const;
    double trackCentreY() const;
    double thumbX() const;
    // Takes a view position, not a value, and subtracts the current grab offset first.
    void setValueFromX(double x);
    double getGrabOffset() const { return grabOffset; }

private:
    VSTGUI::CColor fillColour{theme::focusRing};
    VSTGUI::CColor thumbColour{theme::textBright};
    // Pointer x minus thumb centre at the last left press; it is kept after the release until the
    // next press.
    double grabOffset{0.0};
};

} // namespace kiv::gui
