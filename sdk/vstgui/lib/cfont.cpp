// CFontDesc and the default fonts.
#include "cfont.h"

namespace VSTGUI
{

// Implements a font description by name, size and style, and manages the default fonts through one
// table. Creation fills the slots that are still null; release gives up the reference in each
// filled slot and nulls it, so the pair can run again.
CFontDesc::CFontDesc(UTF8StringPtr name, const CCoord& size, const int32_t style)
    : name(name), size(size), style(style)
{
}

// The base is default-constructed so that the copy starts with its own reference count and does
// not take over the source's.
CFontDesc::CFontDesc(const CFontDesc& font)
    : ReferenceCounted(), name(font.name), size(font.size), style(font.style)
{
}

void CFontDesc::setName(UTF8StringPtr newName)
{
    name = UTF8String(newName);
}
void CFontDesc::setSize(CCoord newSize)
{
    size = newSize;
}
void CFontDesc::setStyle(int32_t newStyle)
{
    style = newStyle;
}

bool CFontDesc::operator==(const CFontDesc& other) const
{
    return name == other.name && size == other.size && style == other.style;
}

CFontRef kSystemFont = nullptr;
CFontRef kNormalFontVeryBig = nullptr;
CFontRef kNormalFontBig = nullptr;
CFontRef kNormalFont = nullptr;
CFontRef kNormalFontSmall = nullptr;
CFontRef kNormalFontSmaller = nullptr;
CFontRef kNormalFontVerySmall = nullptr;
CFontRef kSymbolFont = nullptr;

namespace
{
struct DefaultFont
{
    // Points at the global variable itself, which lets a constant table fill pointers that are
    // only set at run time.
    CFontRef* slot;
    UTF8StringPtr name;
    CCoord size;
};

constexpr DefaultFont kDefaultFonts[] = {
    {&kSystemFont, "Sans", 12},         {&kNormalFontVeryBig, "Sans", 18}, {&kNormalFontBig, "Sans", 14},
    {&kNormalFont, "Sans", 12},         {&kNormalFontSmall, "Sans", 11},   {&kNormalFontSmaller, "Sans", 10},
    {&kNormalFontVerySmall, "Sans", 9}, {&kSymbolFont, "Symbol", 12},
};
} // namespace

void createDefaultFonts()
{
    // Skipping filled slots keeps a second call from overwriting, and so leaking, a font.
    for (const auto& font : kDefaultFonts)
        if (!*font.slot)
            *font.slot = new CFontDesc(font.name, font.size);
}

void releaseDefaultFonts()
{
    for (const auto& font : kDefaultFonts)
    {
        if (*font.slot)
            (*font.slot)->forget();
        *font.slot = nullptr;
    }
}

} // namespace VSTGUI
