// The registry of platform-frame factories by platform type, which CFrame::open consults.
#pragma once

#include "iplatformframe.h"

#include <functional>
#include <memory>

namespace VSTGUI
{

/** Makes the platform half of a frame for a parent window; null when it cannot. */
using PlatformFrameFactory = std::function<std::unique_ptr<IPlatformFrame>(
    IPlatformFrameCallback* frame, const CRect& pixelSize, void* parent, IPlatformFrameConfig* config)>;

/** Installs the factory for a type and returns the one it replaces (empty when none). kOffscreen has one
 *  from the start; the native window platform installs its own while VSTGUI is initialised. */
PlatformFrameFactory setPlatformFrameFactory(PlatformType type, PlatformFrameFactory factory);
const PlatformFrameFactory* findPlatformFrameFactory(PlatformType type);

} // namespace VSTGUI
