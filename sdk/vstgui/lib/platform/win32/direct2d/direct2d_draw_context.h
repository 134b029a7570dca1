// Direct2DDrawContext: the CDrawContext that draws with Direct2D, and text with DirectWrite.
#pragma once

#include "../../../cdrawcontext.h"
#include "com_ptr.h"

#include <cstdint>

struct ID2D1RenderTarget;
struct ID2D1SolidColorBrush;
struct ID2D1StrokeStyle;
struct ID2D1Geometry;

namespace VSTGUI::Direct2D
{

class Direct2DDrawContext : public CDrawContext
{
public:
    /** Draws into the target (a DC render target bound to a window's paint HDC, or a WIC bitmap's), whose
     *  user space is the target's space scaled by scaleFactor. The target must be made by d2dFactory().
     *  beginDraw calls the target's BeginDraw and endDraw its EndDraw, whose result getEndDrawResult keeps
     *  (D2DERR_RECREATE_TARGET asks the owner for a new target). */
    Direct2DDrawContext(ID2D1RenderTarget* target, const CRect& surfaceRect, double scaleFactor = 1.);
    ~Direct2DDrawContext() noexcept override;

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

    void beginDraw() override;
    void endDraw() override;
    /** Between beginDraw and endDraw. */
    bool isDrawing() const { return drawing; }
    /** What the last EndDraw answered; S_OK (0) before any. */
    int32_t getEndDrawResult() const { return endDrawResult; }
    ID2D1RenderTarget* getRenderTarget() const { return target.get(); }

protected:
    CCoord getCurrentFontCapHeight() override;

private:
    class DrawBlock;
    void paint(ID2D1Geometry* geometry, CDrawStyle style);
    /** The one brush, set to the colour under the global alpha; null when the target cannot make it. */
    ID2D1SolidColorBrush* brush(const CColor& colour);
    /** The current line style's; null (drawn solid) when the factory cannot make it. */
    ID2D1StrokeStyle* strokeStyle();

    ComPtr<ID2D1RenderTarget> target;
    ComPtr<ID2D1SolidColorBrush> solidBrush;
    ComPtr<ID2D1StrokeStyle> stroke;
    CLineStyle strokeFor{kLineSolid};
    bool drawing{false};
    int32_t endDrawResult{0};
};

} // namespace VSTGUI::Direct2D
