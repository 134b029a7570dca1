// createOffscreenDrawContext: a draw context of the system's drawing back end over an offscreen image.
#pragma once

#include "../cdrawcontext.h"
#include "offscreen_image.h"

#include <memory>

namespace VSTGUI
{

/** Draws into the image, one device unit per pixel; call beginDraw first. What was drawn is in the image once
 *  endDraw returns. Each system's drawing folder defines it (lib/cairo, lib/direct2d); null when the system
 *  cannot draw (Direct2D under Wine without a display). */
std::unique_ptr<CDrawContext> createOffscreenDrawContext(OffscreenImage& image);

/** Whether the system can draw offscreen here: programs that only make pictures ask before they start. */
inline bool offscreenDrawingAvailable()
{
    OffscreenImage probe(1, 1);
    return createOffscreenDrawContext(probe) != nullptr;
}

} // namespace VSTGUI
