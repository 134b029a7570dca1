// The registry of platform-frame factories by platform type, which CFrame::open consults.
#pragma once

#include "iplatformframe.h"

#include <memory>

namespace VSTGUI
{

/** Makes the platform half of a frame for a parent window; null when it cannot. A plain function, so that
 *  the registry holds nothing a library's unload has to destroy. */
using PlatformFrameFactory = std::unique_ptr<IPlatformFrame> (*)(IPlatformFrameCallback* frame,
                                                                 const CRect& pixelSize, void* parent,
                                                                 IPlatformFrameConfig* config);

/** Installs the factory for a type and returns the one it replaces (null when none). kOffscreen has one
 *  from the start; the native window platform installs its own while VSTGUI is initialised. Any thread. */
PlatformFrameFactory setPlatformFrameFactory(PlatformType type, PlatformFrameFactory factory);
/** The factory for a type, or null. */
PlatformFrameFactory findPlatformFrameFactory(PlatformType type);

} // namespace VSTGUI
