// CairoDrawContext: the CDrawContext that draws with cairo, and text with pango.
#pragma once

#include "../../../cdrawcontext.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace VSTGUI::Cairo
{

class CairoDrawContext : public CDrawContext
{
public:
    /** Draws into a surface; its user space is the surface's device space scaled by scaleFactor. */
    CairoDrawContext(cairo_surface_t* surface, const CRect& surfaceRect, double scaleFactor = 1.);
    ~CairoDrawContext() noexcept override;

    using CDrawContext::drawLine;
    using CDrawContext::drawString;
    void drawLine(const LinePair& line) override;
    void drawPolygon(const PointList& polygonPointList, const CDrawStyle drawStyle = kDrawStroked) override;
    void drawRect(const CRect& rect, const CDrawStyle drawStyle = kDrawStroked) override;
    void drawEllipse(const CRect& rect, const CDrawStyle drawStyle = kDrawStroked) override;
    void drawString(UTF8StringPtr string, const CPoint& point, bool antialias = true) override;
    CCoord getStringWidth(UTF8StringPtr string) override;
    void drawGraphicsPath(CGraphicsPath* path, PathDrawMode mode = kPathFilled,
                          CGraphicsTransform* transformation = nullptr) override;

    cairo_t* getCairo() const { return cr; }
    void endDraw() override;

protected:
    CCoord getCurrentFontCapHeight() override;

private:
    class DrawBlock;
    cairo_t* cr;
};

} // namespace VSTGUI::Cairo
