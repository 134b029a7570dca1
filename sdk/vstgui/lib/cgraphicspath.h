// CGraphicsPath: a drawing path of lines, arcs, curves, ellipses and rounded rectangles.
#pragma once

#include "cgraphicstransform.h"
#include "crect.h"
#include "vstguibase.h"

#include <vector>

namespace VSTGUI
{

class CGraphicsPath : public CBaseObject
{
public:
    struct Element
    {
        enum Type : uint32_t
        {
            kBeginSubpath,
            kLine,
            kArc,
            kBezierCurve,
            kEllipse,
            kRect,
            kRoundRect,
            kCloseSubpath,
        };
        Type type{kBeginSubpath};
        /** Lines, subpath starts, curve end points. */
        CPoint point;
        /** Curve control points. */
        CPoint control1;
        CPoint control2;
        /** Ellipses, rectangles, rounded rectangles and the bounds of arcs. */
        CRect rect;
        /** Rounded-rectangle corner radius. */
        CCoord radius{0.};
        /** Arc angles in degrees, 0 at three o'clock, growing clockwise on screen. */
        double startAngle{0.};
        double endAngle{0.};
        bool clockwise{true};

        bool operator==(const Element&) const = default;
    };
    using ElementList = std::vector<Element>;

    CGraphicsPath() = default;
    ~CGraphicsPath() noexcept override = default;

    void addRoundRect(const CRect& size, CCoord radius);
    void addEllipse(const CRect& rect);
    void addRect(const CRect& rect);
    void addArc(const CRect& rect, double startAngle, double endAngle, bool clockwise);
    void addLine(const CPoint& to);
    void addBezierCurve(const CPoint& control1, const CPoint& control2, const CPoint& end);
    void beginSubpath(const CPoint& start);
    void closeSubpath();
    void addPath(const CGraphicsPath& path, CGraphicsTransform* transformation = nullptr);

    /** The bounds of everything added, control points included. */
    CRect getBoundingBox() const;
    const ElementList& getElements() const { return elements; }
    bool isEmpty() const { return elements.empty(); }

private:
    ElementList elements;
};

} // namespace VSTGUI
