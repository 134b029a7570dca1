// VectorControlBase: what the toolkit's value controls share: bands, quantisation, stepping, value text,
// focus.
#pragma once

#include "vstgui/lib/ccontrol.h"
#include "vstgui/lib/events.h"

#include <cstdint>
#include <functional>
#include <string>

namespace kiv::gui
{

class VectorControlBase : public VSTGUI::CControl
{
public:
    // Height of the title band and of the value band.
    static constexpr double kBandHeight = 18.0;

    VectorControlBase(const VSTGUI::CRect& size, VSTGUI::IControlListener* listener, int32_t tag);
    ~VectorControlBase() noexcept override;

    VSTGUI::CView* newCopy() const override { return nullptr; }
    void draw(VSTGUI::CDrawContext* context) override = 0;
    // Only becomes the frame's focus view; view listeners are not told.
    void takeFocus() override;
    // Every value that reaches the control, the host's included, is quantised.
    void setValue(float value) override;
    virtual double valueTextHeight() const;
    // A release or a cancel ends a drag that a subclass started.
    void onMouseUpEvent(VSTGUI::MouseUpEvent& event) override;
    void onMouseCancelEvent(VSTGUI::MouseCancelEvent& event) override;

    void setTitle(const std::string& text);
    void setUnit(const char* text);
    void setDisplayRange(double min, double max);
    void setShowTitle(bool on);
    void setShowValue(bool on);
    void setHighlighted(bool on);
    // Re-quantises the present value without telling the listener.
    void setStepCount(int32_t count);
    void setValueFormatter(std::function<std::string(double)> formatter);

    const std::string& getTitle() const { return title; }
    const std::string& getUnit() const { return unit; }
    int32_t getStepCount() const { return stepCount; }
    bool getShowTitle() const { return showTitle; }
    bool getShowValue() const { return showValue; }
    bool isDragging() const { return dragging; }

    double getDisplayValue() const;
    std::string formatValue() const;

    VSTGUI::CRect contentRect() const;
    bool isFocusHighlighted() const;
    float quantise(float x) const;
    // A user's change: clamped, quantised, and sent to the listener only when the value moves.
    void setValueFromUser(double x);
    // Marks what a new value changes: the view below its title band, which shows no value.
    void invalidValue();
    void stepBy(int32_t direction, double fineStep);
    void handleKeyDown(VSTGUI::KeyboardEvent& event, double fineStep);
    void handleWheel(VSTGUI::MouseWheelEvent& event, double fineStep);

protected:
    // One edit gesture per drag: begun at the press, ended at the release or cancel.
    void startDrag();
    bool endDrag();
    // The title and value bands across the whole view.
    void drawBands(VSTGUI::CDrawContext* context);
    void drawTitleBand(VSTGUI::CDrawContext* context);

private:
    std::string title;
    std::function<std::string(double)> valueFormatter;
    double displayMin{0.0};
    double displayMax{1.0};
    bool showTitle{false};
    bool showValue{false};
    bool highlighted{false};
    bool hasDisplayRange{false};
    int32_t stepCount{0};
    std::string unit;
    bool dragging{false};
};

} // namespace kiv::gui
