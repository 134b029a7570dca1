// Text measurement and drawing with pango for a CFontDesc: widths, cap height and baseline placement.
#pragma once

#include "../../../cfont.h"

typedef struct _cairo cairo_t;

namespace VSTGUI::Cairo
{

/** The width of one line of text in the font, in user units. */
CCoord measureStringWidth(const CFontDesc& font, UTF8StringPtr text);
/** The height of a capital letter in the font, in user units. */
CCoord fontCapHeight(const CFontDesc& font);
/** Draws one line with its baseline starting at (x, y) in the context's user space, in the source colour. */
void showString(cairo_t* cr, const CFontDesc& font, UTF8StringPtr text, CCoord x, CCoord y, bool antialias);

} // namespace VSTGUI::Cairo
