// compareTolerantly: a picture against its reference, forgiving edges drawn without antialiasing and line
// ends drawn flat, but not a wrong colour, place or size, a missing shape or a missing text.
#pragma once

#include "vstgui/lib/offscreen/offscreen_image.h"
#include "vstgui/lib/testing/text_area_context.h"

#include <string>
#include <vector>

namespace kiv::test
{

struct TolerantDifference
{
    bool sameSize{false};
    int32_t cells{0};
    /** Cells whose mean colour differs by more than the tolerance in some channel. */
    int32_t cellsOff{0};
    int32_t worstCellDelta{0};
    /** The top left pixel of the cell that differs most. */
    VSTGUI::CPoint worstCell;
    /** Texts whose box holds far fewer pixels of their colour than the reference's box. */
    std::vector<std::string> missingTexts;
    bool matches() const { return sameSize && cellsOff == 0 && missingTexts.empty(); }
};

/** Both pictures are reduced to the mean colours of square cells 8 pixels wide at zoom 1 (an edge pixel or a
 *  line's cap then weighs little), and those must agree within a tolerance per channel; and every text's box
 *  must hold pixels of the text's colour where the reference's does. */
TolerantDifference compareTolerantly(const VSTGUI::OffscreenImage& actual,
                                     const VSTGUI::OffscreenImage& reference, double zoom,
                                     const std::vector<VSTGUI::TextArea>& texts);

} // namespace kiv::test
