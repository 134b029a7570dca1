// Text with DirectWrite for a CFontDesc: text formats and layouts, widths, cap height and the baseline.
#pragma once

#include "../../../cfont.h"
#include "com_ptr.h"

struct IDWriteTextFormat;
struct IDWriteTextLayout;

namespace VSTGUI::Direct2D
{

/** A format of the font's family as the font registry chooses it, its size in device-independent units
 *  (the context's transform scales it), bold and italic from the style; null when DirectWrite fails. */
ComPtr<IDWriteTextFormat> createTextFormat(const CFontDesc& font);
/** One line of text in the font, not wrapped, with the font's underline and strikethrough. */
ComPtr<IDWriteTextLayout> createTextLayout(const CFontDesc& font, UTF8StringPtr text);

/** The width of the line, trailing spaces included, in user units; the same at every zoom. */
CCoord layoutWidth(IDWriteTextLayout* layout);
/** The distance from the top of the layout to its first baseline. */
CCoord layoutBaseline(IDWriteTextLayout* layout);
/** The height of a capital letter in the font, from the chosen face's metrics; -1 when unknown. */
CCoord fontCapHeight(const CFontDesc& font);

} // namespace VSTGUI::Direct2D
