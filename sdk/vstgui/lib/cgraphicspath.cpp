// CGraphicsPath: collecting path elements.
#include "cgraphicspath.h"

#include <algorithm>

namespace VSTGUI
{

// Records drawing steps as a flat, ordered list of elements and computes their bounds; nothing is
// drawn here. The add methods fill the fields their element type uses, leave the rest at their
// defaults and append, so call order is path order. Shapes given by a rectangle store it with
// ordered edges, which lets getBoundingBox() take two opposite corners as their extremes.
void CGraphicsPath::addRoundRect(const CRect& size, CCoord radius)
{
    Element e;
    e.type = Element::kRoundRect;
    e.rect = size;
    e.rect.normalize();
    // Limits the radius to half the shorter side: a 100 by 20 rectangle asked for radius 30 gets
    // 10, and a negative radius becomes 0. The rectangle must be normalized first, since a
    // negative side would put the upper limit below the lower one, which std::clamp does not
    // allow.
    e.radius = std::clamp(radius, 0., std::min(e.rect.getWidth(), e.rect.getHeight()) / 2.);
    elements.push_back(e);
}

void CGraphicsPath::addEllipse(const CRect& rect)
{
    Element e;
    e.type = Element::kEllipse;
    e.rect = rect;
    e.rect.normalize();
    elements.push_back(e);
}

void CGraphicsPath::addRect(const CRect& rect)
{
    Element e;
    e.type = Element::kRect;
    e.rect = rect;
    e.rect.normalize();
    elements.push_back(e);
}

void CGraphicsPath::addArc(const CRect& rect, double startAngle, double endAngle, bool clockwise)
{
    Element e;
    e.type = Element::kArc;
    e.rect = rect;
    e.rect.normalize();
    e.startAngle = startAngle;
    e.endAngle = endAngle;
    e.clockwise = clockwise;
    elements.push_back(e);
}

void CGraphicsPath::addLine(const CPoint& to)
{
    Element e;
    e.type = Element::kLine;
    e.point = to;
    elements.push_back(e);
}

void CGraphicsPath::addBezierCurve(const CPoint& control1, const CPoint& control2, const CPoint& end)
{
    Element e;
    e.type = Element::kBezierCurve;
    e.control1 = control1;
    e.control2 = control2;
    e.point = end;
    elements.push_back(e);
}

void CGraphicsPath::beginSubpath(const CPoint& start)
{
    Element e;
    e.type = Element::kBeginSubpath;
    e.point = start;
    elements.push_back(e);
}

void CGraphicsPath::closeSubpath()
{
    Element e;
    e.type = Element::kCloseSubpath;
    elements.push_back(e);
}

void CGraphicsPath::addPath(const CGraphicsPath& path, CGraphicsTransform* t)
{
    // Each element is taken by value, so transforming it leaves the source path as it was.
    for (auto e : path.elements)
    {
        if (t)
        {
            t->transform(e.point);
            t->transform(e.control1);
            t->transform(e.control2);
            t->transform(e.rect);
        }
        elements.push_back(e);
    }
}

CRect CGraphicsPath::getBoundingBox() const
{
    CRect box;
    // Lets the first point set the box; otherwise a line from (10, 10) to (20, 20) would also take
    // in the origin.
    bool first = true;
    auto addPoint = [&](const CPoint& p)
    {
        if (first)
        {
            box = CRect(p.x, p.y, p.x, p.y);
            first = false;
            return;
        }
        box.left = std::min(box.left, p.x);
        box.top = std::min(box.top, p.y);
        box.right = std::max(box.right, p.x);
        box.bottom = std::max(box.bottom, p.y);
    };
    for (const auto& e : elements)
    {
        switch (e.type)
        {
        case Element::kBeginSubpath:
        case Element::kLine:
            addPoint(e.point);
            break;
        // A Bezier curve stays within the hull of its end and control points, so this box encloses
        // it but may be larger than the curve.
        case Element::kBezierCurve:
            addPoint(e.control1);
            addPoint(e.control2);
            addPoint(e.point);
            break;
        // An arc counts with the bounds of its whole ellipse, whatever its angles.
        case Element::kArc:
        case Element::kEllipse:
        case Element::kRect:
        case Element::kRoundRect:
            addPoint(e.rect.getTopLeft());
            addPoint(e.rect.getBottomRight());
            break;
        case Element::kCloseSubpath:
            break;
        }
    }
    return box;
}

} // namespace VSTGUI
