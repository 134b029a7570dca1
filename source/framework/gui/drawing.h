// The toolkit's small drawing routines: each is a fixed sequence of draw-context calls.
#pragma once

#include "vstgui/lib/cdrawcontext.h"

#include <string>

namespace kiv::gui
{

// Antialiased, non-integral drawing; every control's draw starts with it.
void prepareDrawContext(VSTGUI::CDrawContext* context);

void fillRoundRect(VSTGUI::CDrawContext* context, const VSTGUI::CRect& rect, double radius,
                   const VSTGUI::CColor& colour);
void strokeRoundRect(VSTGUI::CDrawContext* context, const VSTGUI::CRect& rect, double radius,
                     const VSTGUI::CColor& colour, double width);
void fillCircle(VSTGUI::CDrawContext* context, const VSTGUI::CPoint& centre, double radius,
                const VSTGUI::CColor& colour);
void strokeCircle(VSTGUI::CDrawContext* context, const VSTGUI::CPoint& centre, double radius,
                  const VSTGUI::CColor& colour, double width);
void drawRoundLine(VSTGUI::CDrawContext* context, const VSTGUI::CPoint& from, const VSTGUI::CPoint& to,
                   double width, const VSTGUI::CColor& colour);
// One antialiased line of text in the font's own size and style; an empty text touches nothing.
void drawText(VSTGUI::CDrawContext* context, const std::string& text, const VSTGUI::CRect& rect,
              VSTGUI::CHoriTxtAlign align, const VSTGUI::SharedPointer<VSTGUI::CFontDesc>& font,
              const VSTGUI::CColor& colour);

} // namespace kiv::gui
