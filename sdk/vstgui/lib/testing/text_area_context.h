// TextAreaContext: a CDrawContext that draws nothing and notes where each text would land, for picture tests
// that must find every text whatever the drawing back end.
#pragma once

#include "../cdrawcontext.h"

#include <string>
#include <vector>

namespace VSTGUI
{

class CFrame;
class CView;

/** One drawn text: the box its glyphs fall in, in picture pixels and within the clip, and its colour. */
struct TextArea
{
    std::string text;
    CRect box;
    CColor colour;
};

class TextAreaContext : public CDrawContext
{
public:
    explicit TextAreaContext(const CRect& surfaceRect, double scaleFactor = 1.);

    const std::vector<TextArea>& getAreas() const { return areas; }

    using CDrawContext::drawLine;
    using CDrawContext::drawString;
    void drawLine(const LinePair&) override {}
    void drawPolygon(const PointList&, const CDrawStyle = kDrawStroked) override {}
    void drawRect(const CRect&, const CDrawStyle = kDrawStroked) override {}
    void drawEllipse(const CRect&, const CDrawStyle = kDrawStroked) override {}
    void drawGraphicsPath(CGraphicsPath*, PathDrawMode = kPathFilled, CGraphicsTransform* = nullptr) override
    {
    }
    /** Notes the box from a font size above the baseline to a third of it below, as wide as the text. */
    void drawString(UTF8StringPtr string, const CPoint& point, bool antialias = true) override;
    CCoord getStringWidth(UTF8StringPtr string) override;

private:
    std::vector<TextArea> areas;
};

/** The texts renderFrame draws, in its picture's pixels. */
std::vector<TextArea> collectTextAreas(CFrame& frame);
/** The texts renderView draws at the zoom. */
std::vector<TextArea> collectTextAreas(CView& view, double zoom);

} // namespace VSTGUI
