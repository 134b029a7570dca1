// VectorLabel: one line of text in the UI font, bright or muted, left, centred or right.
#pragma once

#include "vstgui/lib/cview.h"

#include <cstdint>
#include <string>

namespace kiv::gui
{

class VectorLabel : public VSTGUI::CView
{
public:
    VectorLabel(const VSTGUI::CRect& size, const std::string& text);
    ~VectorLabel() noexcept override;

    // Labels are not copyable.
    VSTGUI::CView* newCopy() const { return nullptr; }
    void draw(VSTGUI::CDrawContext* context) override;

    // An equal text changes nothing and causes no redraw.
    void setText(const std::string& text);
    void setBold(bool on);
    void setFontSize(float size);
    // 0 bright, anything else muted.
    void setTone(int32_t tone);
    // 0 left, 1 centre, anything else right.
    void setAlignment(int32_t alignment);

    const std::string& getText() const { return text; }
    int32_t getTone() const { return tone; }
    int32_t getAlignment() const { return alignment; }
    float getFontSize() const { return fontSize; }
    bool isBold() const { return bold; }

private:
    std::string text;
    int32_t tone{0};
    int32_t alignment{0};
    float fontSize{13.0f};
    bool bold{false};
};

} // namespace kiv::gui
