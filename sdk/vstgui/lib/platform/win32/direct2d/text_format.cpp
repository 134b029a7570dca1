// Text formats and layouts with DirectWrite, and the text width the option menu measures with.
#include "text_format.h"

#include "../../../platform/text_measure.h"
#include "direct2d_factories.h"
#include "font_registry.h"
#include "wide_string.h"

#include <dwrite.h>

namespace VSTGUI::Direct2D
{

namespace
{
// Builds DirectWrite formats and single-line layouts for a font description and reads measurements
// from them. The registry picks the collection and family, createTextFormat adds weight, slant and
// size, and createTextLayout sets the text in that format with its line decorations. Cap height
// comes straight from the matching face, without a layout. This extent is the layout box's width
// and height, large enough not to constrain ordinary text.
constexpr FLOAT kUnboundedExtent = 1.e6f;

DWRITE_FONT_WEIGHT weightOf(const CFontDesc& font)
{
    return (font.getStyle() & CFontDesc::kBoldFace) ? DWRITE_FONT_WEIGHT_BOLD : DWRITE_FONT_WEIGHT_NORMAL;
}
DWRITE_FONT_STYLE styleOf(const CFontDesc& font)
{
    return (font.getStyle() & CFontDesc::kItalicFace) ? DWRITE_FONT_STYLE_ITALIC : DWRITE_FONT_STYLE_NORMAL;
}
} // namespace

ComPtr<IDWriteTextFormat> createTextFormat(const CFontDesc& font)
{
    IDWriteFactory* factory = writeFactory();
    if (!factory)
        return {};
    // The choice is a copy held for the whole function, so its collection stays alive during the
    // call even if another thread adds fonts.
    const auto& choice = FontRegistry::instance().choose(font.getName().getString());
    ComPtr<IDWriteTextFormat> format;
    if (FAILED(factory->CreateTextFormat(choice.family.c_str(), choice.collection.get(), weightOf(font),
                                         styleOf(font), DWRITE_FONT_STRETCH_NORMAL,
                                         static_cast<FLOAT>(fontSize(font)), L"en-us", format.put())))
        return {};
    format->SetWordWrapping(DWRITE_WORD_WRAPPING_NO_WRAP);
    return format;
}

ComPtr<IDWriteTextLayout> createTextLayout(const CFontDesc& font, UTF8StringPtr text)
{
    IDWriteFactory* factory = writeFactory();
    auto format = createTextFormat(font);
    if (!factory || !format)
        return {};
    const std::wstring wide = widen(text ? text : "");
    ComPtr<IDWriteTextLayout> layout;
    if (FAILED(factory->CreateTextLayout(wide.c_str(), static_cast<UINT32>(wide.size()), format.get(),
                                         kUnboundedExtent, kUnboundedExtent, layout.put())))
        return {};
    // The range counts UTF-16 units, not the UTF-8 bytes of the argument: "é" is two bytes in text
    // but one unit here.
    const DWRITE_TEXT_RANGE all{0, static_cast<UINT32>(wide.size())};
    if (font.getStyle() & CFontDesc::kUnderlineFace)
        layout->SetUnderline(TRUE, all);
    if (font.getStyle() & CFontDesc::kStrikethroughFace)
        layout->SetStrikethrough(TRUE, all);
    return layout;
}

CCoord layoutWidth(IDWriteTextLayout* layout)
{
    DWRITE_TEXT_METRICS metrics{};
    // A null layout gives width 0, so a caller can pass on a failed createTextLayout unchecked.
    if (!layout || FAILED(layout->GetMetrics(&metrics)))
        return 0.;
    return metrics.widthIncludingTrailingWhitespace;
}

CCoord layoutBaseline(IDWriteTextLayout* layout)
{
    DWRITE_LINE_METRICS line{};
    UINT32 lines = 0;
    if (!layout || FAILED(layout->GetLineMetrics(&line, 1, &lines)) || lines == 0)
        return 0.;
    return line.baseline;
}

CCoord fontCapHeight(const CFontDesc& font)
{
    const auto& choice = FontRegistry::instance().choose(font.getName().getString());
    ComPtr<IDWriteFontCollection> collection = choice.collection;
    // DirectWrite takes a null collection to mean the system's when it makes a format, so the same
    // one is searched here.
    if (!collection && writeFactory())
        writeFactory()->GetSystemFontCollection(collection.put(), FALSE);
    UINT32 index = 0;
    BOOL exists = FALSE;
    ComPtr<IDWriteFontFamily> family;
    ComPtr<IDWriteFont> face;
    // Weight and style are matched as for the text format, so the height belongs to the face that
    // text in this font is drawn with.
    if (!collection || FAILED(collection->FindFamilyName(choice.family.c_str(), &index, &exists)) ||
        !exists || FAILED(collection->GetFontFamily(index, family.put())) ||
        FAILED(family->GetFirstMatchingFont(weightOf(font), DWRITE_FONT_STRETCH_NORMAL, styleOf(font),
                                            face.put())))
        return -1.;
    DWRITE_FONT_METRICS metrics{};
    face->GetMetrics(&metrics);
    if (metrics.designUnitsPerEm == 0)
        return -1.;
    // Scales from design units to the font size: size 10 with a cap height of 1400 in an em of
    // 2000 gives 7.
    return fontSize(font) * metrics.capHeight / metrics.designUnitsPerEm;
}

} // namespace VSTGUI::Direct2D

namespace VSTGUI
{
CCoord measureTextWidth(const CFontDesc& font, UTF8StringPtr text)
{
    // Null or empty text has no width, so no layout is made for it.
    if (!text || !*text)
        return 0.;
    auto layout = Direct2D::createTextLayout(font, text);
    return Direct2D::layoutWidth(layout.get());
}
} // namespace VSTGUI
