// VSTGUI::init and VSTGUI::exit: the start and stop of the platform layer for a module.
#pragma once

#include <cstdint>

namespace VSTGUI
{

/** Starts the platform layer: the platform factory, the font system and the default fonts. */
void init(void* instance);
/** Stops it again, releasing the default fonts and the platform factory. While frames are open the stop
 *  waits for the last of them to close (a host may leave the module with an editor still open); a start
 *  meanwhile cancels it. */
void exit();

namespace Detail
{
/** CFrame counts its open platform frames here. */
void frameOpened();
void frameClosed();
} // namespace Detail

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
/** Whether an exit waits for open frames to close. */
bool exitWaitsForFrames();

/** For tests and picture programs: without the system's fonts, only the resource folder's fonts supply
 *  families, to drawing and to the enumeration. Takes effect at the next VSTGUI::init. */
void setSystemFontsEnabled(bool state);
} // namespace Testing

} // namespace VSTGUI
