// RecordingDrawContext: records each drawing call; text is measured with the real font system.
#include "recording_draw_context.h"

#include "../cairo/text_layout.h"

#include <sstream>

namespace VSTGUI
{

namespace
{
std::string fmt(CCoord v)
{
    std::ostringstream s;
    s << v;
    return s.str();
}

std::string fmt(const CPoint& p)
{
    return "(" + fmt(p.x) + "," + fmt(p.y) + ")";
}

std::string fmt(const CRect& r)
{
    return "[" + fmt(r.left) + "," + fmt(r.top) + "," + fmt(r.right) + "," + fmt(r.bottom) + "]";
}

std::string fmt(const CColor& c)
{
    return std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue) + "," +
           std::to_string(c.alpha);
}

const char* styleName(CDrawStyle s)
{
    switch (s)
    {
    case kDrawFilled:
        return "filled";
    case kDrawFilledAndStroked:
        return "filledAndStroked";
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

std::string fmtPath(const CGraphicsPath::ElementList& elements)
{
    using E = CGraphicsPath::Element;
    std::string out;
    for (const auto& e : elements)
    {
        if (!out.empty())
            out += " ";
        switch (e.type)
        {
        case E::kBeginSubpath:
            out += "begin" + fmt(e.point);
            break;
        case E::kLine:
            out += "line" + fmt(e.point);
            break;
        case E::kBezierCurve:
            out += "curve" + fmt(e.control1) + fmt(e.control2) + fmt(e.point);
            break;
        case E::kArc:
            out += "arc" + fmt(e.rect) + "(" + fmt(e.startAngle) + "," + fmt(e.endAngle) + "," +
                   (e.clockwise ? "cw" : "ccw") + ")";
            break;
        case E::kEllipse:
            out += "ellipse" + fmt(e.rect);
            break;
        case E::kRect:
            out += "rect" + fmt(e.rect);
            break;
        case E::kRoundRect:
            out += "roundRect" + fmt(e.rect) + "r" + fmt(e.radius);
            break;
        case E::kCloseSubpath:
            out += "close";
            break;
        }
    }
    return out;
}
} // namespace

std::string DrawRecord::toString() const
{
    using K = Kind;
    switch (kind)
    {
    case K::SetDrawMode:
        return "setDrawMode(" + std::to_string(drawMode()) + ")";
    case K::SetLineStyle:
        return "setLineStyle(cap " + std::to_string(lineStyle.getLineCap()) + ", join " +
               std::to_string(lineStyle.getLineJoin()) + ", dashes " +
               std::to_string(lineStyle.getDashCount()) + ")";
    case K::SetLineWidth:
        return "setLineWidth(" + fmt(number) + ")";
    case K::SetFillColor:
        return "setFillColor(" + fmt(color) + ")";
    case K::SetFrameColor:
        return "setFrameColor(" + fmt(color) + ")";
    case K::SetFontColor:
        return "setFontColor(" + fmt(color) + ")";
    case K::SetFont:
        return "setFont(\"" + fontName + "\", " + fmt(fontSize) + ", " + std::to_string(fontStyle) +
               "; size " + fmt(number) + ", style " + std::to_string(integer) + ")";
    case K::SetGlobalAlpha:
        return "setGlobalAlpha(" + fmt(number) + ")";
    case K::SetClipRect:
        return "setClipRect(" + fmt(rect) + ")";
    case K::ResetClipRect:
        return "resetClipRect()";
    case K::SaveGlobalState:
        return "saveGlobalState()";
    case K::RestoreGlobalState:
        return "restoreGlobalState()";
    case K::PushTransform:
        return "pushTransform(" + fmt(transform.m11) + "," + fmt(transform.m12) + "," + fmt(transform.m21) +
               "," + fmt(transform.m22) + "," + fmt(transform.dx) + "," + fmt(transform.dy) + ")";
    case K::PopTransform:
        return "popTransform()";
    case K::DrawLine:
        return "drawLine(" + fmt(points.at(0)) + ", " + fmt(points.at(1)) + ")";
    case K::DrawPolygon:
    {
        std::string s = "drawPolygon(";
        for (const auto& p : points)
            s += fmt(p);
        return s + ", " + styleName(drawStyle) + ")";
    }
    case K::DrawRect:
        return "drawRect(" + fmt(rect) + ", " + styleName(drawStyle) + ")";
    case K::DrawEllipse:
        return "drawEllipse(" + fmt(rect) + ", " + styleName(drawStyle) + ")";
    case K::DrawStringInRect:
        return "drawString(\"" + text + "\", " + fmt(rect) + ", " + alignName(align) + ", " +
               (flag ? "antialias" : "aliased") + ")";
    case K::DrawStringAtPoint:
        return "drawString(\"" + text + "\", " + fmt(points.at(0)) + ", " + (flag ? "antialias" : "aliased") +
               ")";
    case K::GetStringWidth:
        return "getStringWidth(\"" + text + "\") = " + fmt(number);
    case K::CreateGraphicsPath:
        return "createGraphicsPath()";
    case K::CreateRoundRectGraphicsPath:
        return "createRoundRectGraphicsPath(" + fmt(rect) + ", " + fmt(number) + ")";
    case K::DrawGraphicsPath:
        return std::string("drawGraphicsPath({") + fmtPath(pathElements) + "}, " + pathModeName(pathMode) +
               (flag ? ", transformed" : "") + ")";
    }
    return "?";
}

RecordingDrawContext::RecordingDrawContext(const CRect& surfaceRect, double scaleFactor)
    : CDrawContext(surfaceRect, scaleFactor)
{
}

DrawRecord& RecordingDrawContext::add(DrawRecord::Kind kind)
{
    DrawRecord record;
    record.kind = kind;
    records.push_back(std::move(record));
    return records.back();
}

std::string RecordingDrawContext::toString() const
{
    std::string out;
    for (const auto& r : records)
        out += r.toString() + "\n";
    return out;
}

std::vector<DrawRecord> RecordingDrawContext::recordsOf(DrawRecord::Kind kind) const
{
    std::vector<DrawRecord> out;
    for (const auto& r : records)
        if (r.kind == kind)
            out.push_back(r);
    return out;
}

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
    const CCoord width = (string && getFont()) ? Cairo::measureStringWidth(*getFont(), string) : 0.;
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
    return CDrawContext::createGraphicsPath();
}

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
