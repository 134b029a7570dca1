// VSTGUI::init and VSTGUI::exit: the start and stop of the platform layer for a module.
#pragma once

#include <cstdint>

namespace VSTGUI
{

/** Starts the platform layer: the platform factory, the font system and the default fonts. */
void init(void* instance);
/** Stops it again, releasing the default fonts and the platform factory. */
void exit();

namespace Testing
{
/** Counts of platform-layer work, for tests. */
struct LayerStatistics
{
    int32_t initCalls{0};
    int32_t exitCalls{0};
    int32_t fontFamilyEnumerations{0};
};
LayerStatistics& layerStatistics();
void resetLayerStatistics();

/** For tests and picture programs: without the system's fonts, only the resource folder's fonts supply
 *  families, to drawing and to the enumeration. Takes effect at the next VSTGUI::init. */
void setSystemFontsEnabled(bool state);
} // namespace Testing

} // namespace VSTGUI
