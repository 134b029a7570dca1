// RecordingDrawContext: a CDrawContext that records every call with its arguments, for tests.
#pragma once

#include "../cdrawcontext.h"

#include <string>
#include <vector>

namespace VSTGUI
{

/** One recorded call; only the fields its kind uses are filled in. */
struct DrawRecord
{
    // Selects which fields of the record count. A new value also needs a case in writeRecord, or
    // its records print as nothing.
    enum class Kind
    {
        SetDrawMode,
        SetLineStyle,
        SetLineWidth,
        SetFillColor,
        SetFrameColor,
        SetFontColor,
        SetFont,
        SetGlobalAlpha,
        SetClipRect,
        ResetClipRect,
        SaveGlobalState,
        RestoreGlobalState,
        PushTransform,
        PopTransform,
        DrawLine,
        DrawPolygon,
        DrawRect,
        DrawEllipse,
        DrawStringInRect,
        DrawStringAtPoint,
        GetStringWidth,
        CreateGraphicsPath,
        CreateRoundRectGraphicsPath,
        DrawGraphicsPath,
    };

    Kind kind{Kind::SetDrawMode};
    // The clip, the shape's or text's rectangle, or the size given for a round-rect path.
    CRect rect;
    // Two points for a line, one for a string drawn at a point, all corners for a polygon.
    PointList points;
    CColor color;
    // Depends on the kind: line width, global alpha, setFont's size argument, measured string
    // width or corner radius.
    CCoord number{0.};
    // The style argument of setFont; fontStyle below is the style of the font object itself.
    int32_t integer{0};
    CDrawMode drawMode;
    CLineStyle lineStyle;
    CDrawStyle drawStyle{kDrawStroked};
    CDrawContext::PathDrawMode pathMode{CDrawContext::kPathFilled};
    CHoriTxtAlign align{kCenterText};
    // Antialiasing for the two string kinds; for DrawGraphicsPath, whether a transform was passed.
    bool flag{false};
    std::string text;
    std::string fontName;
    CCoord fontSize{0.};
    int32_t fontStyle{0};
    // The pushed transform, or the one passed with a path. For a path look at flag first, since an
    // untouched default cannot be told from a passed identity.
    CGraphicsTransform transform;
    CGraphicsPath::ElementList pathElements;

    /** A readable form, e.g. "setFillColor(46,49,56,255)". */
    std::string toString() const;
};

// Drawing calls end in the record list, while state calls are also passed to CDrawContext, so a
// view drawing into it can read back its font and other state. Records keep call order.
class RecordingDrawContext : public CDrawContext
{
public:
    explicit RecordingDrawContext(const CRect& surfaceRect = CRect(0, 0, 1000, 1000),
                                  double scaleFactor = 1.);

    // Refers to the live list, which later calls extend; copy it, or use recordsOf, to keep a
    // snapshot.
    const std::vector<DrawRecord>& getRecords() const { return records; }
    // Drops the records only: font, colours, clip and transforms stay as they were set.
    void clear() { records.clear(); }
    /** The readable forms of all records, one per line. */
    std::string toString() const;
    /** The records of one kind. */
    std::vector<DrawRecord> recordsOf(DrawRecord::Kind kind) const;
    /** Whether state queries (getStringWidth) are recorded; on by default. */
    void setRecordQueries(bool state) { recordQueries = state; }

    using CDrawContext::drawLine;
    // Overriding one overload hides the base class's others of that name, hence the using
    // declaration above.
    void drawLine(const LinePair& line) override;
    void drawPolygon(const PointList& polygonPointList, const CDrawStyle drawStyle = kDrawStroked) override;
    void drawRect(const CRect& rect, const CDrawStyle drawStyle = kDrawStroked) override;
    void drawEllipse(const CRect& rect, const CDrawStyle drawStyle = kDrawStroked) override;
    void drawString(UTF8StringPtr string, const CRect& rect, const CHoriTxtAlign hAlign = kCenterText,
                    bool antialias = true) override;
    void drawString(UTF8StringPtr string, const CPoint& point, bool antialias = true) override;
    CCoord getStringWidth(UTF8StringPtr string) override;
    CGraphicsPath* createGraphicsPath() override;
    CGraphicsPath* createRoundRectGraphicsPath(const CRect& size, CCoord radius) override;
    void drawGraphicsPath(CGraphicsPath* path, PathDrawMode mode = kPathFilled,
                          CGraphicsTransform* transformation = nullptr) override;

    void setLineStyle(const CLineStyle& style) override;
    void setLineWidth(CCoord width) override;
    void setDrawMode(CDrawMode mode) override;
    void setFillColor(const CColor& color) override;
    void setFrameColor(const CColor& color) override;
    void setFontColor(const CColor& color) override;
    void setFont(const CFontRef font, const CCoord& size = 0, const int32_t& style = -1) override;
    void setGlobalAlpha(float newAlpha) override;
    void setClipRect(const CRect& clip) override;
    void resetClipRect() override;
    void saveGlobalState() override;
    void restoreGlobalState() override;
    void pushTransform(const CGraphicsTransform& transformation) override;
    void popTransform() override;

private:
    DrawRecord& add(DrawRecord::Kind kind);
    std::vector<DrawRecord> records;
    // Affects getStringWidth alone; creating a path is recorded whatever its value.
    bool recordQueries{true};
};

} // namespace VSTGUI
