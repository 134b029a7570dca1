// VectorLabel: one line of text in the UI font, bright or muted, left, centred or right.
#include "framework/gui/vector_label.h"

#include "framework/gui/drawing.h"
#include "framework/gui/theme.h"
#include "framework/gui/vector_view_base.h"

namespace kiv::gui
{

using namespace VSTGUI;

// Shows a line of text that takes no mouse input. The setters only store a choice and ask for a
// redraw; draw then turns the stored numbers into a font, an alignment and a colour.
VectorLabel::VectorLabel(const CRect& size, const std::string& text) : CView(size), text(text)
{
    setMouseEnabled(false);
}

VectorLabel::~VectorLabel() noexcept = default;

void VectorLabel::draw(CDrawContext* context)
{
    prepareDrawContext(context);
    const auto font = bold ? VectorViewBase::uiFontBold(fontSize) : VectorViewBase::uiFont(fontSize);
    // 0 is left and 1 is centred; any other number, negative ones included, is right.
    const CHoriTxtAlign align = alignment == 0 ? kLeftText : alignment == 1 ? kCenterText : kRightText;
    // Tone 0 is bright and any other number is muted.
    drawText(context, text, getViewSize(), align, font, tone == 0 ? theme::textBright : theme::textMuted);
    setDirty(false);
}

void VectorLabel::setText(const std::string& newText)
{
    // Setting the same text again costs no redraw, so callers may repeat it freely.
    if (newText == text)
        return;
    text = newText;
    invalid();
}

void VectorLabel::setBold(bool on)
{
    if (on == bold)
        return;
    bold = on;
    invalid();
}

void VectorLabel::setFontSize(float size)
{
    fontSize = size;
    invalid();
}

void VectorLabel::setTone(int32_t newTone)
{
    tone = newTone;
    invalid();
}

void VectorLabel::setAlignment(int32_t newAlignment)
{
    alignment = newAlignment;
    invalid();
}

} // namespace kiv::gui
