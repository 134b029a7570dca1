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
/** The stop for a library that is being unloaded without an exit, under the system's loader lock (Windows'
 *  DllMain): what would call into the code once it is unmapped goes (the frame factory, the window class),
 *  and the default fonts; the platform factory with the system's drawing factories is deliberately left,
 *  since letting go of a drawing factory may run driver teardown that waits for the loader lock. */
void exitAtUnload();
/** Which start of the layer runs: the process's first is 1, each start after a stop one more (a start that
 *  cancels a waiting stop keeps it); 0 while the layer is stopped. Any thread. */
uint64_t runningLayerStart() noexcept;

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
