// createFontFileCollection: a DirectWrite font collection made from font files, through a collection loader.
#pragma once

#include "com_ptr.h"

#include <string>
#include <vector>

struct IDWriteFactory;
struct IDWriteFontCollection;

namespace VSTGUI::Direct2D
{

/** A collection of the fonts in these files (full paths); files DirectWrite cannot read are left out. A
 *  collection loader works on every Windows version, where the font set builder needs Windows 10 1703.
 *  Null when no file holds a font. */
ComPtr<IDWriteFontCollection> createFontFileCollection(IDWriteFactory* factory,
                                                       const std::vector<std::wstring>& files);
/** Takes the loader off the factory again (at the end of the font registry). */
void unregisterFontFileLoader(IDWriteFactory* factory);

} // namespace VSTGUI::Direct2D
