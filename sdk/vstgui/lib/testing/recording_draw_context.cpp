// RecordingDrawContext: records each drawing call; text is measured with the real font system.
#include "recording_draw_context.h"

#include "../platform/text_measure.h"

#include <sstream>

namespace VSTGUI
{

namespace
{
// This wrapper and the two below give points, rectangles and colours a text form of their own
// without declaring operator<< for the library's types. Each holds only a reference, so it must
// not outlive the statement that prints it.
struct P
{
    const CPoint& p;
};
struct R
{
    const CRect& r;
};
struct C
{
    const CColor& c;
};

std::ostream& operator<<(std::ostream& s, P v)
{
    return s << "(" << v.p.x << "," << v.p.y << ")";
}
// Prints the four edges, not an origin with a width and height: CRect(10, 20, 110, 50) comes out
// as [10,20,110,50].
std::ostream& operator<<(std::ostream& s, R v)
{
    return s << "[" << v.r.left << "," << v.r.top << "," << v.r.right << "," << v.r.bottom << "]";
}
std::ostream& operator<<(std::ostream& s, C v)
{
    // The casts make the stream print numbers: it writes 8-bit values as characters, so a red of
    // 46 would come out as a full stop.
    return s << int(v.c.red) << "," << int(v.c.green) << "," << int(v.c.blue) << "," << int(v.c.alpha);
}

const char* styleName(CDrawStyle s)
{
    switch (s)
    {
    case kDrawFilled:
        return "filled";
    case kDrawFilledAndStroked:
        return "filledAndStroked";
    // Stroked has no case of its own and lands here, as would any value not listed above.
    default:
        return "stroked";
    }
}

const char* pathModeName(CDrawContext::PathDrawMode m)
{
    switch (m)
    {
    case CDrawContext::kPathStroked:
        return "stroked";
    case CDrawContext::kPathFilledEvenOdd:
        return "filledEvenOdd";
    default:
        return "filled";
    }
}

const char* alignName(CHoriTxtAlign a)
{
    switch (a)
    {
    case kLeftText:
        return "left";
    case kRightText:
        return "right";
    default:
        return "center";
    }
}

// Writes the elements in path order on one line, e.g. begin(0,0) line(10,0) close. An empty list
// writes nothing.
void writePath(std::ostream& s, const CGraphicsPath::ElementList& elements)
{
    using E = CGraphicsPath::Element;
    // Empty before the first element and a space from then on, so the text neither starts nor ends
    // with a space.
    const char* separator = "";
    for (const auto& e : elements)
    {
        s << separator;
        separator = " ";
        switch (e.type)
        {
        case E::kBeginSubpath:
            s << "begin" << P{e.point};
            break;
        case E::kLine:
            s << "line" << P{e.point};
            break;
        // Control points come first and the end point last: curve(1,2)(3,4)(5,6) ends at (5,6).
        case E::kBezierCurve:
            s << "curve" << P{e.control1} << P{e.control2} << P{e.point};
            break;
        // The rectangle the arc belongs to, then start angle, end angle and direction, e.g.
        // arc[0,0,20,20](0,90,cw).
        case E::kArc:
            s << "arc" << R{e.rect} << "(" << e.startAngle << "," << e.endAngle << ","
              << (e.clockwise ? "cw" : "ccw") << ")";
            break;
        case E::kEllipse:
            s << "ellipse" << R{e.rect};
            break;
        case E::kRect:
            s << "rect" << R{e.rect};
            break;
        case E::kRoundRect:
            s << "roundRect" << R{e.rect} << "r" << e.radius;
            break;
        case E::kCloseSubpath:
            s << "close";
            break;
        }
    }
}

// Serves both toString methods and adds no line end itself. The switch has no default, so a kind
// without a case here prints nothing. Numbers take the stream's default six significant digits: a
// line width of 1234.5678 prints as 1234.57, so tests that need exact values must compare the
// fields instead.
void writeRecord(std::ostream& s, const DrawRecord& d)
{
    using K = DrawRecord::Kind;
    // Meaningful for the two string kinds only; for a drawn path the same flag says whether a
    // transform was passed.
    const char* aa = d.flag ? "antialias" : "aliased";
    switch (d.kind)
    {
    case K::SetDrawMode:
        s << "setDrawMode(" << d.drawMode() << ")";
        break;
    case K::SetLineStyle:
        s << "setLineStyle(cap " << d.lineStyle.getLineCap() << ", join " << d.lineStyle.getLineJoin()
          << ", dashes " << d.lineStyle.getDashCount() << ")";
        break;
    case K::SetLineWidth:
        s << "setLineWidth(" << d.number << ")";
        break;
    case K::SetFillColor:
        s << "setFillColor(" << C{d.color} << ")";
        break;
    case K::SetFrameColor:
        s << "setFrameColor(" << C{d.color} << ")";
        break;
    case K::SetFontColor:
        s << "setFontColor(" << C{d.color} << ")";
        break;
    // The font's own name, size and style come before the semicolon, the call's arguments after
    // it. A 12 point Arial of style 0 set with the default arguments reads setFont("Arial", 12, 0;
    // size 0, style -1).
    case K::SetFont:
        s << "setFont(\"" << d.fontName << "\", " << d.fontSize << ", " << d.fontStyle << "; size "
          << d.number << ", style " << d.integer << ")";
        break;
    case K::SetGlobalAlpha:
        s << "setGlobalAlpha(" << d.number << ")";
        break;
    case K::SetClipRect:
        s << "setClipRect(" << R{d.rect} << ")";
        break;
    case K::ResetClipRect:
        s << "resetClipRect()";
        break;
    case K::SaveGlobalState:
        s << "saveGlobalState()";
        break;
    case K::RestoreGlobalState:
        s << "restoreGlobalState()";
        break;
    // The matrix goes row by row with the offsets last: a move by (5,7) prints as 1,0,0,1,5,7.
    case K::PushTransform:
        s << "pushTransform(" << d.transform.m11 << "," << d.transform.m12 << "," << d.transform.m21 << ","
          << d.transform.m22 << "," << d.transform.dx << "," << d.transform.dy << ")";
        break;
    case K::PopTransform:
        s << "popTransform()";
        break;
    // at() throws when the points are absent, which matters for a record filled in by hand;
    // drawLine always stores two.
    case K::DrawLine:
        s << "drawLine(" << P{d.points.at(0)} << ", " << P{d.points.at(1)} << ")";
        break;
    // Points follow each other without a separator: drawPolygon((0,0)(10,0)(5,8), stroked).
    case K::DrawPolygon:
        s << "drawPolygon(";
        for (const auto& p : d.points)
            s << P{p};
        s << ", " << styleName(d.drawStyle) << ")";
        break;
    case K::DrawRect:
        s << "drawRect(" << R{d.rect} << ", " << styleName(d.drawStyle) << ")";
        break;
    case K::DrawEllipse:
        s << "drawEllipse(" << R{d.rect} << ", " << styleName(d.drawStyle) << ")";
        break;
    // Both drawString overloads print under the same name; square brackets mark the one given a
    // rectangle, round ones the one given a point.
    case K::DrawStringInRect:
        s << "drawString(\"" << d.text << "\", " << R{d.rect} << ", " << alignName(d.align) << ", " << aa
          << ")";
        break;
    case K::DrawStringAtPoint:
        s << "drawString(\"" << d.text << "\", " << P{d.points.at(0)} << ", " << aa << ")";
        break;
    case K::GetStringWidth:
        s << "getStringWidth(\"" << d.text << "\") = " << d.number;
        break;
    case K::CreateGraphicsPath:
        s << "createGraphicsPath()";
        break;
    case K::CreateRoundRectGraphicsPath:
        s << "createRoundRectGraphicsPath(" << R{d.rect} << ", " << d.number << ")";
        break;
    // A passed transform shows only as the word "transformed"; its matrix has to be read from the
    // record's transform field.
    case K::DrawGraphicsPath:
        s << "drawGraphicsPath({";
        writePath(s, d.pathElements);
        s << "}, " << pathModeName(d.pathMode) << (d.flag ? ", transformed" : "") << ")";
        break;
    }
}
} // namespace

std::string DrawRecord::toString() const
{
    std::ostringstream s;
    writeRecord(s, *this);
    return s.str();
}

RecordingDrawContext::RecordingDrawContext(const CRect& surfaceRect, double scaleFactor)
    : CDrawContext(surfaceRect, scaleFactor)
{
}

// Appends a record with default fields and hands it back for the caller to fill in. The reference
// holds only until the next add or clear, since a growing vector moves its elements, so finish one
// record before starting another.
DrawRecord& RecordingDrawContext::add(DrawRecord::Kind kind)
{
    DrawRecord record;
    record.kind = kind;
    records.push_back(std::move(record));
    return records.back();
}

// Ends every record with a newline, the last one included; without records the result is an empty
// string.
std::string RecordingDrawContext::toString() const
{
    std::ostringstream s;
    for (const auto& r : records)
    {
        writeRecord(s, r);
        s << "\n";
    }
    return s.str();
}

// Returns copies in call order, which stay valid after further drawing or clear().
std::vector<DrawRecord> RecordingDrawContext::recordsOf(DrawRecord::Kind kind) const
{
    std::vector<DrawRecord> out;
    for (const auto& r : records)
        if (r.kind == kind)
            out.push_back(r);
    return out;
}

// The drawing calls from here on only store their arguments and produce no pixels. Coordinates
// stay as the caller passed them, with neither the current transform nor the clip applied.
void RecordingDrawContext::drawLine(const LinePair& line)
{
    add(DrawRecord::Kind::DrawLine).points = {line.first, line.second};
}

void RecordingDrawContext::drawPolygon(const PointList& points, const CDrawStyle drawStyle)
{
    auto& r = add(DrawRecord::Kind::DrawPolygon);
    r.points = points;
    r.drawStyle = drawStyle;
}

void RecordingDrawContext::drawRect(const CRect& rect, const CDrawStyle drawStyle)
{
    auto& r = add(DrawRecord::Kind::DrawRect);
    r.rect = rect;
    r.drawStyle = drawStyle;
}

void RecordingDrawContext::drawEllipse(const CRect& rect, const CDrawStyle drawStyle)
{
    auto& r = add(DrawRecord::Kind::DrawEllipse);
    r.rect = rect;
    r.drawStyle = drawStyle;
}

void RecordingDrawContext::drawString(UTF8StringPtr string, const CRect& rect, const CHoriTxtAlign hAlign,
                                      bool antialias)
{
    auto& r = add(DrawRecord::Kind::DrawStringInRect);
    // A null string is recorded as empty text, because a std::string must not be built from a null
    // pointer.
    r.text = string ? string : "";
    r.rect = rect;
    r.align = hAlign;
    r.flag = antialias;
}

void RecordingDrawContext::drawString(UTF8StringPtr string, const CPoint& point, bool antialias)
{
    auto& r = add(DrawRecord::Kind::DrawStringAtPoint);
    r.text = string ? string : "";
    r.points = {point};
    r.flag = antialias;
}

CCoord RecordingDrawContext::getStringWidth(UTF8StringPtr string)
{
    // Measured with the font the base class currently holds, which is why setFont passes its call
    // on. A null string or a missing font gives 0.
    const CCoord width = (string && getFont()) ? measureTextWidth(*getFont(), string) : 0.;
    // Turning query recording off drops only the record; the caller gets the same width, so its
    // layout does not change.
    if (recordQueries)
    {
        auto& r = add(DrawRecord::Kind::GetStringWidth);
        r.text = string ? string : "";
        r.number = width;
    }
    return width;
}

CGraphicsPath* RecordingDrawContext::createGraphicsPath()
{
    add(DrawRecord::Kind::CreateGraphicsPath);
    // The caller gets a real path from the base class, so what it adds there can be read back when
    // the path is drawn.
    return CDrawContext::createGraphicsPath();
}

// Records the size and radius, then builds the path itself. The context keeps no pointer to it, so
// the new path belongs to the caller.
CGraphicsPath* RecordingDrawContext::createRoundRectGraphicsPath(const CRect& size, CCoord radius)
{
    auto& r = add(DrawRecord::Kind::CreateRoundRectGraphicsPath);
    r.rect = size;
    r.number = radius;
    // Made directly, so the path's creation is one record rather than two.
    auto* path = new CGraphicsPath();
    path->addRoundRect(size, radius);
    return path;
}

// Copies the elements at the time of the call, so later changes to the path leave the record
// alone. A null path is still recorded, with no elements: drawGraphicsPath({}, filled).
void RecordingDrawContext::drawGraphicsPath(CGraphicsPath* path, PathDrawMode mode, CGraphicsTransform* t)
{
    auto& r = add(DrawRecord::Kind::DrawGraphicsPath);
    if (path)
        r.pathElements = path->getElements();
    r.pathMode = mode;
    r.flag = t != nullptr;
    if (t)
        r.transform = *t;
}

// The state calls from here on record their argument and then call the base class, so that getters
// and text measuring see the same state as in any other context. Leaving out the base call would
// keep the record right but the state stale.
void RecordingDrawContext::setLineStyle(const CLineStyle& style)
{
    add(DrawRecord::Kind::SetLineStyle).lineStyle = style;
    CDrawContext::setLineStyle(style);
}

void RecordingDrawContext::setLineWidth(CCoord width)
{
    add(DrawRecord::Kind::SetLineWidth).number = width;
    CDrawContext::setLineWidth(width);
}

void RecordingDrawContext::setDrawMode(CDrawMode mode)
{
    add(DrawRecord::Kind::SetDrawMode).drawMode = mode;
    CDrawContext::setDrawMode(mode);
}

void RecordingDrawContext::setFillColor(const CColor& color)
{
    add(DrawRecord::Kind::SetFillColor).color = color;
    CDrawContext::setFillColor(color);
}

void RecordingDrawContext::setFrameColor(const CColor& color)
{
    add(DrawRecord::Kind::SetFrameColor).color = color;
    CDrawContext::setFrameColor(color);
}

void RecordingDrawContext::setFontColor(const CColor& color)
{
    add(DrawRecord::Kind::SetFontColor).color = color;
    CDrawContext::setFontColor(color);
}

void RecordingDrawContext::setFont(const CFontRef font, const CCoord& size, const int32_t& style)
{
    auto& r = add(DrawRecord::Kind::SetFont);
    // With a null font the name stays empty and the font's size and style stay 0, while the call's
    // own arguments are still recorded.
    if (font)
    {
        r.fontName = font->getName().getString();
        r.fontSize = font->getSize();
        r.fontStyle = font->getStyle();
    }
    r.number = size;
    r.integer = style;
    CDrawContext::setFont(font, size, style);
}

void RecordingDrawContext::setGlobalAlpha(float newAlpha)
{
    // The float is widened to a double: 0.1f prints as 0.1 but does not compare equal to 0.1 in
    // the number field.
    add(DrawRecord::Kind::SetGlobalAlpha).number = newAlpha;
    CDrawContext::setGlobalAlpha(newAlpha);
}

void RecordingDrawContext::setClipRect(const CRect& clip)
{
    add(DrawRecord::Kind::SetClipRect).rect = clip;
    CDrawContext::setClipRect(clip);
}

void RecordingDrawContext::resetClipRect()
{
    add(DrawRecord::Kind::ResetClipRect);
    CDrawContext::resetClipRect();
}

// Passed on like the setters, so that after the matching restore a string is measured with the
// font that was current here.
void RecordingDrawContext::saveGlobalState()
{
    add(DrawRecord::Kind::SaveGlobalState);
    CDrawContext::saveGlobalState();
}

void RecordingDrawContext::restoreGlobalState()
{
    add(DrawRecord::Kind::RestoreGlobalState);
    CDrawContext::restoreGlobalState();
}

void RecordingDrawContext::pushTransform(const CGraphicsTransform& t)
{
    add(DrawRecord::Kind::PushTransform).transform = t;
    CDrawContext::pushTransform(t);
}

void RecordingDrawContext::popTransform()
{
    add(DrawRecord::Kind::PopTransform);
    CDrawContext::popTransform();
}

} // namespace VSTGUI
