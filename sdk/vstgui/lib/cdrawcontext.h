// CDrawContext: the drawing state and the virtual drawing operations that every drawing back end provides.
#pragma once

#include "ccolor.h"
#include "cdrawdefs.h"
#include "cfont.h"
#include "cgraphicspath.h"
#include "cgraphicstransform.h"
#include "crect.h"
#include "vstguibase.h"

#include <vector>

namespace VSTGUI
{

class CDrawContext : public CBaseObject
{
public:
    enum PathDrawMode : uint32_t
    {
        kPathFilled,
        kPathFilledEvenOdd,
        kPathStroked,
    };

    /** Pushes a transformation for its lifetime. */
    class Transform
    {
    public:
        Transform(CDrawContext& context, const CGraphicsTransform& transformation);
        ~Transform() noexcept;
        Transform(const Transform&) = delete;
        Transform& operator=(const Transform&) = delete;

    private:
        CDrawContext& context;
        bool pushed;
    };

    /** surfaceRect: the drawable area in device units; scaleFactor: device pixels per device unit. */
    explicit CDrawContext(const CRect& surfaceRect, double scaleFactor = 1.);
    ~CDrawContext() noexcept override;

    // Lines and shapes, in the coordinates of the current transformation.
    virtual void drawLine(const LinePair& line) = 0;
    void drawLine(const CPoint& start, const CPoint& end) { drawLine(LinePair(start, end)); }
    virtual void drawLines(const LineList& lines);
    /** Stroked polygons stay open; filled ones close implicitly. */
    virtual void drawPolygon(const PointList& polygonPointList,
                             const CDrawStyle drawStyle = kDrawStroked) = 0;
    virtual void drawRect(const CRect& rect, const CDrawStyle drawStyle = kDrawStroked) = 0;
    virtual void drawEllipse(const CRect& rect, const CDrawStyle drawStyle = kDrawStroked) = 0;

    // Text in the current font and font colour.
    /** One line of text, vertically centred in the rectangle by the font's cap height. */
    virtual void drawString(UTF8StringPtr string, const CRect& rect, const CHoriTxtAlign hAlign = kCenterText,
                            bool antialias = true);
    /** One line of text with its baseline starting at the point. */
    virtual void drawString(UTF8StringPtr string, const CPoint& point, bool antialias = true) = 0;
    virtual CCoord getStringWidth(UTF8StringPtr string) = 0;

    // Paths. The caller owns the path it is given and releases it with forget().
    virtual CGraphicsPath* createGraphicsPath();
    virtual CGraphicsPath* createRoundRectGraphicsPath(const CRect& size, CCoord radius);
    virtual void drawGraphicsPath(CGraphicsPath* path, PathDrawMode mode = kPathFilled,
                                  CGraphicsTransform* transformation = nullptr) = 0;

    // State.
    virtual void setLineStyle(const CLineStyle& style);
    const CLineStyle& getLineStyle() const { return currentState.lineStyle; }
    virtual void setLineWidth(CCoord width);
    CCoord getLineWidth() const { return currentState.frameWidth; }
    virtual void setDrawMode(CDrawMode mode);
    CDrawMode getDrawMode() const { return currentState.drawMode; }
    virtual void setFillColor(const CColor& color);
    CColor getFillColor() const { return currentState.fillColor; }
    virtual void setFrameColor(const CColor& color);
    CColor getFrameColor() const { return currentState.frameColor; }
    virtual void setFontColor(const CColor& color);
    CColor getFontColor() const { return currentState.fontColor; }
    /** A size other than 0 or a style other than -1 replaces the font's own. */
    virtual void setFont(const CFontRef font, const CCoord& size = 0, const int32_t& style = -1);
    CFontRef getFont() const { return currentState.font; }
    virtual void setGlobalAlpha(float newAlpha);
    float getGlobalAlpha() const { return currentState.globalAlpha; }

    /** The clip rectangle is kept in device units and read back in the current coordinates. */
    virtual void setClipRect(const CRect& clip);
    CRect& getClipRect(CRect& clip) const;
    virtual void resetClipRect();

    virtual void saveGlobalState();
    virtual void restoreGlobalState();

    virtual void pushTransform(const CGraphicsTransform& transformation);
    virtual void popTransform();
    /** The product of all pushed transformations, mapping user coordinates to device units. */
    const CGraphicsTransform& getCurrentTransform() const;

    const CRect& getSurfaceRect() const { return surfaceRect; }
    double getScaleFactor() const { return scaleFactor; }

    virtual void beginDraw() {}
    virtual void endDraw() {}

protected:
    struct State
    {
        SharedPointer<CFontDesc> font;
        CColor frameColor{kTransparentCColor};
        CColor fillColor{kTransparentCColor};
        CColor fontColor{kTransparentCColor};
        CCoord frameWidth{1.};
        CLineStyle lineStyle{kLineSolid};
        CDrawMode drawMode{kAliasing};
        CRect clipRect;
        float globalAlpha{1.f};
    };

    const State& getCurrentState() const { return currentState; }
    /** The height of a capital letter in the current font, for vertical text placement; <= 0 when unknown. */
    virtual CCoord getCurrentFontCapHeight() { return -1.; }

private:
    CRect surfaceRect;
    double scaleFactor;
    State currentState;
    std::vector<State> stateStack;
    std::vector<CGraphicsTransform> transformStack;
};

} // namespace VSTGUI
