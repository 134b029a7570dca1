// VectorCCPicker: picks a MIDI controller number 0..127, drawn as a knob with the number and its name.
#pragma once

#include "framework/gui/theme.h"
#include "framework/gui/vector_control_base.h"

#include <functional>
#include <string>

namespace kiv::gui
{

class VectorCCPicker : public VectorControlBase
{
public:
    static constexpr int32_t kMaxCc = 127;
    // Two text lines under the knob: the number and the name.
    static constexpr double kTextBandHeight = 36.0;
    // Vertical travel per number is 1 / kDragNumbersPerUnit.
    static constexpr double kDragNumbersPerUnit = 0.5;

    VectorCCPicker(const VSTGUI::CRect& size, VSTGUI::IControlListener* listener, int32_t tag);
    ~VectorCCPicker() noexcept override;

    VSTGUI::CView* newCopy() const override { return nullptr; }
    void draw(VSTGUI::CDrawContext* context) override;
    void onMouseDownEvent(VSTGUI::MouseDownEvent& event) override;
    void onMouseMoveEvent(VSTGUI::MouseMoveEvent& event) override;
    void onMouseWheelEvent(VSTGUI::MouseWheelEvent& event) override;
    void onKeyboardEvent(VSTGUI::KeyboardEvent& event) override;
    double valueTextHeight() const override { return kTextBandHeight; }

    int32_t ccNumber() const;
    // From outside: stores the number without telling the listener.
    void setCcNumber(int32_t cc);
    // From the user: tells the listener when the number changes.
    void setCcFromUser(int32_t cc);
    void setAccentColour(const VSTGUI::CColor& colour);
    void setPointerColour(const VSTGUI::CColor& colour);
    void setNameProvider(std::function<std::string(int32_t)> provider);
    std::string nameFor(int32_t cc) const;

    const VSTGUI::CColor& getArcColour() const { return arcColour; }
    const VSTGUI::CColor& getPointerColour() const { return pointerColour; }

private:
    // One begin/end pair around a step of the number, from a key or the wheel.
    void stepNumber(int32_t step);

    std::function<std::string(int32_t)> nameProvider;
    VSTGUI::CColor arcColour{theme::pickerAccent};
    VSTGUI::CColor pointerColour{theme::pickerAccent};
    double dragStartY{0.0};
    int32_t dragStartCc{0};
};

} // namespace kiv::gui
