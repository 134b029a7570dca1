// Text measures without a draw context: the size text has in a font, and the width of one line by the
// system's drawing back end.
#pragma once

#include "../cfont.h"

namespace VSTGUI
{

/** The font's size, or 12 when it names none: the size every system lays its text out at. */
inline CCoord fontSize(const CFontDesc& font)
{
    return font.getSize() > 0. ? font.getSize() : 12.;
}

/** The width in user units, as the draw context's getStringWidth gives it; each drawing folder defines it. */
CCoord measureTextWidth(const CFontDesc& font, UTF8StringPtr text);

} // namespace VSTGUI
