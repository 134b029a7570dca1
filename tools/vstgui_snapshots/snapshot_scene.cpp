// The test picture: round rectangles, circles, round lines, polygons and text in named fonts.
#include "snapshot_scene.h"

#include "scene_resources.h"
#include "vstgui/lib/offscreen/offscreen_platform_frame.h"

#include <cmath>
#include <numbers>

namespace vstgui_snapshots
{

using namespace VSTGUI;

namespace
{
// Builds a 320 by 200 frame from a view of shapes and a view of text, then renders it offscreen or
// collects its text areas at a given zoom. The layer must be started before either is asked for
// and stopped afterwards. Each request makes its own frame and closes it, so no scene state passes
// from one zoom to the next.
constexpr CColor kBackground{30, 32, 36, 255};
constexpr CColor kAccent{74, 168, 255, 255};
constexpr CColor kGreen{79, 209, 139, 255};
constexpr CColor kOrange{255, 179, 71, 255};
constexpr CColor kText{237, 238, 240, 255};
constexpr CColor kMuted{164, 168, 176, 255};
constexpr CColor kBody{46, 49, 56, 255};

// Positions are offsets from the view's top left corner. Colours, line widths and styles stay set
// in the context from one shape to the next, so reordering the shapes can change their look.
class ShapesView : public CView
{
public:
    using CView::CView;

    void draw(CDrawContext* context) override
    {
        const CRect v = getViewSize();
        // Non-integral mode keeps fractional coordinates, which the inset outline and the arc
        // below rely on.
        context->setDrawMode(kAntiAliasing | kNonIntegralMode);

        // Rounded rectangles, filled and stroked.
        if (auto* path = context->createRoundRectGraphicsPath(
                CRect(v.left + 10, v.top + 10, v.left + 100, v.top + 40), 10))
        {
            context->setFillColor(kGreen);
            context->drawGraphicsPath(path, CDrawContext::kPathFilled);
            // The path comes with a reference of ours, given back here; when none could be made,
            // the shape is left out.
            path->forget();
        }
        // A stroke lies half on each side of its path, so the path is inset by 0.75 for a width of
        // 1.5: its left edge at 110.75 paints from 110 to 111.5, and its right edge ends at 200.
        if (auto* path = context->createRoundRectGraphicsPath(
                CRect(v.left + 110.75, v.top + 10.75, v.left + 199.25, v.top + 39.25), 13))
        {
            context->setFrameColor(kAccent);
            context->setLineWidth(1.5);
            context->setLineStyle(kLineSolid);
            context->drawGraphicsPath(path, CDrawContext::kPathStroked);
            path->forget();
        }

        // Circles, filled and stroked.
        context->setFillColor(kBody);
        context->drawEllipse(CRect(v.left + 215, v.top + 5, v.left + 255, v.top + 45), kDrawFilled);
        context->setFrameColor(kOrange);
        context->setLineWidth(2);
        context->drawEllipse(CRect(v.left + 265, v.top + 5, v.left + 305, v.top + 45), kDrawStroked);

        // Round lines.
        context->setFrameColor(kAccent);
        context->setLineWidth(4.5);
        context->setLineStyle(CLineStyle(kLineCapRound, kLineJoinRound));
        context->drawLine(CPoint(v.left + 20, v.top + 60), CPoint(v.left + 90, v.top + 85));
        context->setLineWidth(1.5);
        // Three parallel lines, at 66, 72 and 78 below the top.
        for (int i = -1; i <= 1; ++i)
            context->drawLine(CPoint(v.left + 110, v.top + 72 + i * 6),
                              CPoint(v.left + 140, v.top + 72 + i * 6));
        context->setLineStyle(kLineSolid);

        // An open arc as a stroked polygon, and a filled triangle.
        PointList arc;
        const CPoint c(v.left + 185, v.top + 78);
        for (int i = 0; i <= 48; ++i)
        {
            // The angle runs from -135 to 135 degrees, with 0 pointing up and growing clockwise,
            // which leaves a quarter open at the bottom. i = 0 gives about (172.3, 90.7) at the
            // lower left, and i = 24 gives (185, 60) at the top.
            const double a = -0.75 * std::numbers::pi + 1.5 * std::numbers::pi * i / 48.;
            arc.emplace_back(c.x + 18 * std::sin(a), c.y - 18 * std::cos(a));
        }
        context->setFrameColor(kOrange);
        context->setLineWidth(5);
        context->setLineStyle(CLineStyle(kLineCapRound, kLineJoinRound));
        context->drawPolygon(arc, kDrawStroked);
        context->setLineStyle(kLineSolid);
        context->setFillColor(kGreen);
        context->drawPolygon({CPoint(v.left + 230, v.top + 95), CPoint(v.left + 255, v.top + 55),
                              CPoint(v.left + 280, v.top + 95)},
                             kDrawFilled);

        // An aliased, pixel-aligned rectangle outline.
        context->setDrawMode(kAliasing);
        context->setFrameColor(kMuted);
        context->setLineWidth(1);
        context->drawRect(CRect(v.left + 288, v.top + 55, v.left + 310, v.top + 95), kDrawStroked);
    }
};

// Stacks a title, a row and a note. The row's label and value share one height, aligned left and
// right with the same inset of 8.
class TextView : public CView
{
public:
    using CView::CView;

    void draw(CDrawContext* context) override
    {
        const CRect v = getViewSize();
        context->setDrawMode(kAntiAliasing | kNonIntegralMode);
        auto bold = makeOwned<CFontDesc>("Roboto", 13, CFontDesc::kBoldFace);
        auto normal = makeOwned<CFontDesc>("Roboto", 11, CFontDesc::kNormalFace);
        context->setFont(bold);
        context->setFontColor(kText);
        context->drawString("CC Lissor", CRect(v.left, v.top, v.right, v.top + 24), kCenterText, true);
        context->setFont(normal);
        context->setFontColor(kMuted);
        context->drawString("Ramp (quarters)", CRect(v.left + 8, v.top + 24, v.right, v.top + 42), kLeftText,
                            true);
        context->setFontColor(kText);
        context->drawString("4.00", CRect(v.left, v.top + 24, v.right - 8, v.top + 42), kRightText, true);
        // The size given here takes the place of the font's own 11 for the note.
        context->setFont(normal, 16);
        // The two escaped bytes are a middle dot in UTF-8. The space after them also ends the
        // escape, which would otherwise take the C as another hex digit.
        context->drawString("Ch 1: smooth \xC2\xB7 Ch 2: immediate",
                            CRect(v.left, v.top + 42, v.right, v.top + 70), kCenterText, true);
    }
};
} // namespace

// System fonts are turned off before the layer starts, so that the picture depends on the folder's
// fonts. A false result still leaves the layer initialised, and stopLayer must follow.
bool startLayerWithFonts(const std::string& resourceFolder)
{
    Testing::setSystemFontsEnabled(false);
    VSTGUI::init(nullptr);
    if (!giveResourceFolder(resourceFolder))
        return false;
    bool found = false;
    getPlatformFactory().getAllFontFamilies(
        [&](const std::string& name)
        {
            // Keeps an earlier match while later names are listed; returning true asks for the
            // next one.
            found = found || name == "Roboto";
            return true;
        });
    return found;
}

// Undoes startLayerWithFonts in reverse order, turning system fonts on again once the layer is
// gone.
void stopLayer()
{
    VSTGUI::exit();
    Testing::setSystemFontsEnabled(true);
}

// The frame owns the views added to it. The caller ends it with close(), which also releases the
// frame, so it must not be deleted or used after that.
CFrame* makeSceneFrame()
{
    auto* frame = new CFrame(CRect(0, 0, 320, 200), nullptr);
    frame->setBackgroundColor(kBackground);
    frame->addView(new ShapesView(CRect(0, 0, 320, 100)));
    frame->addView(new TextView(CRect(10, 110, 310, 190)));
    return frame;
}

OffscreenImage renderScene(double zoom)
{
    CFrame* frame = makeSceneFrame();
    frame->setZoom(zoom);
    OffscreenImage image = renderFrame(*frame);
    frame->close();
    return image;
}

// Uses the same scene as renderScene, so the areas belong to the picture drawn at the same zoom.
std::vector<TextArea> sceneTexts(double zoom)
{
    CFrame* frame = makeSceneFrame();
    frame->setZoom(zoom);
    auto texts = collectTextAreas(*frame);
    frame->close();
    return texts;
}

} // namespace vstgui_snapshots
