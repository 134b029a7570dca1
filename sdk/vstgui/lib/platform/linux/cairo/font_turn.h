// The process-wide turn of cairo's fonts and kept masks: text, masks, and the end of an X connection's
// device.
#pragma once

#include "../../../platform/static_mutex.h"

namespace VSTGUI::Cairo
{

/** Pango's font map and cairo's scaled fonts are shared by every editor of the process, and each X
 *  connection's device hangs glyphs of its own on those fonts, which its finish takes off again. Neither is
 *  safe against another thread, so text laid out, drawn or measured, and a device's finish, take this turn,
 *  held from the first pango or cairo call to the release of the last font or layout. The same holds for the
 *  coverage masks that every editor composites (CoverageCache): a device hangs its copies on them. */
StaticMutex& fontTurn();

} // namespace VSTGUI::Cairo
