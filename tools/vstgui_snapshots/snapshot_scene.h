// The test picture of the VSTGUI layer: a frame with every drawing primitive, drawn in Roboto from a resource
// folder.
#pragma once

#include "vstgui/lib/offscreen/offscreen_image.h"
#include "vstgui/lib/testing/text_area_context.h"
#include "vstgui/vstgui.h"

#include <string>
#include <vector>

namespace vstgui_snapshots
{

/** Starts VSTGUI with only the fonts of resourceFolder/Fonts (no system fonts), so pictures match anywhere.
 */
bool startLayerWithFonts(const std::string& resourceFolder);
void stopLayer();

/** A new frame (base 320 × 200) holding the primitives; the caller closes it. */
VSTGUI::CFrame* makeSceneFrame();

/** The scene rendered at a zoom. */
VSTGUI::OffscreenImage renderScene(double zoom);
/** Where the scene's texts land at a zoom, in the rendered picture's pixels. */
std::vector<VSTGUI::TextArea> sceneTexts(double zoom);

} // namespace vstgui_snapshots
