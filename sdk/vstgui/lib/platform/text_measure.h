// measureTextWidth: the width of one line of text by the system's drawing back end, without a draw context.
#pragma once

#include "../cfont.h"

namespace VSTGUI
{

/** The width in user units, as the draw context's getStringWidth gives it; each drawing folder defines it. */
CCoord measureTextWidth(const CFontDesc& font, UTF8StringPtr text);

} // namespace VSTGUI
