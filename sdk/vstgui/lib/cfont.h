// CFontDesc: a font by family name, size and style; CFontRef and VSTGUI's default fonts.
#pragma once

#include "cstring.h"
#include "vstguibase.h"

namespace VSTGUI
{

class CFontDesc : public ReferenceCounted
{
public:
    enum Style : int32_t
    {
        kNormalFace = 0,
        kBoldFace = 1 << 1,
        kItalicFace = 1 << 2,
        kUnderlineFace = 1 << 3,
        kStrikethroughFace = 1 << 4,
    };

    CFontDesc(UTF8StringPtr name = nullptr, const CCoord& size = 0, const int32_t style = 0);
    CFontDesc(const CFontDesc& font);
    ~CFontDesc() noexcept override = default;

    const UTF8String& getName() const { return name; }
    const CCoord& getSize() const { return size; }
    const int32_t& getStyle() const { return style; }

    virtual void setName(UTF8StringPtr newName);
    virtual void setSize(CCoord newSize);
    virtual void setStyle(int32_t newStyle);

    bool operator==(const CFontDesc& other) const;
    bool operator!=(const CFontDesc& other) const { return !(*this == other); }

private:
    UTF8String name;
    CCoord size;
    int32_t style;
};

using CFontRef = CFontDesc*;

/** Created by VSTGUI::init and released by VSTGUI::exit; null outside that span. */
extern CFontRef kSystemFont;
extern CFontRef kNormalFontVeryBig;
extern CFontRef kNormalFontBig;
extern CFontRef kNormalFont;
extern CFontRef kNormalFontSmall;
extern CFontRef kNormalFontSmaller;
extern CFontRef kNormalFontVerySmall;
extern CFontRef kSymbolFont;

/** Makes and releases the default fonts; called by VSTGUI::init and VSTGUI::exit. */
void createDefaultFonts();
void releaseDefaultFonts();

} // namespace VSTGUI
