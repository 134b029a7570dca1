// Tests of the layer's value types: rectangles, transformations, the pixel snap, colours and shared pointers.
#include "vstgui/lib/pixel_alignment.h"
#include "vstgui/vstgui.h"

#include <gtest/gtest.h>

using namespace VSTGUI;

namespace
{

TEST(VstguiRect, ConstructionAndSize)
{
    // The arguments are left, top, right and bottom, so the width is 110 - 10 and the height 70 -
    // 20.
    const CRect a(10, 20, 110, 70);
    EXPECT_EQ(a.getWidth(), 100);
    EXPECT_EQ(a.getHeight(), 50);
    EXPECT_EQ(a.getTopLeft(), CPoint(10, 20));
    // The two-point form takes an origin and a size, not two corners: 10 + 100 = 110 and 20 + 50 =
    // 70.
    EXPECT_EQ(CRect(CPoint(10, 20), CPoint(100, 50)), a);
    CRect b(a);
    // The setters move the right and bottom edges, keep the top left corner and return the
    // rectangle for chaining.
    b.setWidth(5).setHeight(6);
    EXPECT_EQ(b, CRect(10, 20, 15, 26));
}

TEST(VstguiRect, OffsetInsetExtend)
{
    CRect r(0, 0, 10, 10);
    r.offset(5, -5);
    EXPECT_EQ(r, CRect(5, -5, 15, 5));
    // Each edge moves inwards: left 5 + 1, top -5 + 2, right 15 - 1, bottom 5 - 2. extend() with
    // the same amounts undoes it.
    r.inset(1, 2);
    EXPECT_EQ(r, CRect(6, -3, 14, 3));
    r.extend(1, 2);
    EXPECT_EQ(r, CRect(5, -5, 15, 5));
}

// The left and top edges belong to the rectangle, the right and bottom ones don't, so two
// rectangles sharing an edge never both claim a point on it.
TEST(VstguiRect, PointInsideIsHalfOpen)
{
    const CRect r(0, 0, 10, 10);
    struct Case
    {
        CPoint p;
        bool inside;
    };
    const Case cases[] = {
        {{0, 0}, true}, {{9.99, 9.99}, true}, {{10, 5}, false}, {{5, 10}, false}, {{-0.01, 5}, false}};
    for (const auto& c : cases)
        EXPECT_EQ(r.pointInside(c.p), c.inside) << c.p.x << "," << c.p.y;
}

TEST(VstguiRect, BoundUniteAndIntegral)
{
    CRect r(-5, -5, 5, 5);
    r.bound(CRect(0, 0, 10, 10));
    EXPECT_EQ(r, CRect(0, 0, 5, 5));
    CRect apart(20, 20, 30, 30);
    // Rectangles that don't overlap leave an empty result.
    apart.bound(CRect(0, 0, 10, 10));
    EXPECT_TRUE(apart.isEmpty());
    // The default rectangle is empty and must not count in the union; if it did, its corner at 0
    // would pull the left edge from 1 to 0.
    CRect u;
    u.unite(CRect(1, 1, 2, 2)).unite(CRect(5, 0, 6, 1));
    EXPECT_EQ(u, CRect(1, 0, 6, 2));
    // Rounding goes outwards, so the result covers the input: left and top go down to 0, right and
    // bottom up to 10.
    CRect f(0.4, 0.6, 9.2, 9.7);
    EXPECT_EQ(f.makeIntegral(), CRect(0, 0, 10, 10));
}

TEST(VstguiTransform, TranslateThenScaleAppliesInOrder)
{
    // The translation applies first: (1 + 10) x 2 = 22. Scaling first would give 12.
    const auto t = CGraphicsTransform().translate(10, 0).scale(2);
    CPoint p(1, 1);
    t.transform(p);
    EXPECT_EQ(p, CPoint(22, 2));
    CPoint back = p;
    t.inverse().transform(back);
    EXPECT_NEAR(back.x, 1, 1e-12);
    EXPECT_NEAR(back.y, 1, 1e-12);
}

TEST(VstguiTransform, ProductAppliesTheRightOperandFirst)
{
    const auto scale = CGraphicsTransform().scale(2);
    const auto move = CGraphicsTransform().translate(5, 5);
    // The move on the right acts first, so (1 + 5) x 2 = 12; the other order would give 7.
    CPoint p(1, 1);
    (scale * move).transform(p);
    EXPECT_EQ(p, CPoint(12, 12));
    // A quarter turn maps (x,y) to (-y,x), so the square's corners land between x -1 and 0. The
    // tolerance covers rounding in the sine and cosine.
    CRect r(0, 0, 1, 1);
    CGraphicsTransform().rotate(90).transform(r);
    EXPECT_NEAR(r.left, -1, 1e-12);
    EXPECT_NEAR(r.bottom, 1, 1e-12);
}

TEST(VstguiPixelAlignment, FillsSnapToWholePixelsAndOddStrokesToPixelCentres)
{
    struct Case
    {
        CPoint in;
        double strokeWidth;
        CPoint out;
    };
    const Case cases[] = {
        {{2.4, 3.6}, 0., {2., 4.}},     // a fill rounds to the nearest pixel edge
        {{2.4, 3.6}, 1., {2.5, 3.5}},   // a one-pixel line runs through pixel centres
        {{2.9, -0.2}, 1., {2.5, -0.5}}, // centres are taken below the point, also where it is negative
        {{2.4, 3.6}, 2., {2., 4.}},     // an even width covers whole pixels from an edge
        {{2.4, 3.6}, -3., {2.5, 3.5}},  // a width's sign (a mirroring transform) does not matter
        {{2.4, 3.6}, 1.4, {2.5, 3.5}},  // widths are taken to the nearest whole pixel
        {{2.4, 3.6}, 0.4, {2., 4.}},    // a hairline under half a pixel counts as even
    };
    for (const auto& c : cases)
    {
        // The width, without its sign, is rounded first, so 1.4 counts as 1 and 0.4 as 0. Odd
        // widths give floor + 0.5, so -0.2 becomes -1 + 0.5 = -0.5; even ones give the nearest
        // whole number.
        const CPoint q = alignToDevicePixels(c.in, c.strokeWidth);
        EXPECT_EQ(q, c.out) << c.in.x << "," << c.in.y << " width " << c.strokeWidth;
    }
}

class Counted : public ReferenceCounted
{
public:
    explicit Counted(int* deaths) : deaths(deaths) {}
    ~Counted() noexcept override { ++*deaths; }

private:
    int* deaths;
};

TEST(VstguiSharedPointer, RawPointerGainsAReferenceAndMakeOwnedAdopts)
{
    int deaths = 0;
    // A new object starts with one reference, held by its creator. The shared pointer adds its own
    // and returns only that one, so the creator still has to call forget().
    auto* raw = new Counted(&deaths);
    {
        SharedPointer<Counted> shared(raw);
        EXPECT_EQ(raw->getNbReference(), 2);
    }
    EXPECT_EQ(raw->getNbReference(), 1);
    raw->forget();
    EXPECT_EQ(deaths, 1);

    {
        // makeOwned() adopts the first reference and adds none, so no forget() is needed.
        auto owned = makeOwned<Counted>(&deaths);
        EXPECT_EQ(owned->getNbReference(), 1);
        auto copy = owned;
        EXPECT_EQ(owned->getNbReference(), 2);
        // Moving hands the reference over: the count stays at 2 and the source is left empty.
        auto moved = std::move(copy);
        EXPECT_EQ(owned->getNbReference(), 2);
        EXPECT_FALSE(copy);
    }
    EXPECT_EQ(deaths, 2);
}

TEST(VstguiSharedPointer, AssignmentReleasesTheOldObject)
{
    int deaths = 0;
    auto a = makeOwned<Counted>(&deaths);
    a = makeOwned<Counted>(&deaths);
    EXPECT_EQ(deaths, 1);
    // The only reference is at stake here: releasing it before taking the new one would destroy
    // the object.
    a = a; // self assignment keeps the object
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(a->getNbReference(), 1);
    a = nullptr;
    EXPECT_EQ(deaths, 2);
}

TEST(VstguiDrawDefs, FlagsCombineAndLineStylesCompare)
{
    const CDrawMode mode(kAntiAliasing | kNonIntegralMode);
    EXPECT_TRUE(mode.antiAliasing());
    EXPECT_FALSE(mode.integralMode());
    // Aliased drawing without the non-integral flag is in integral mode, so that mode is the
    // default and the flag turns it off.
    EXPECT_TRUE(CDrawMode(kAliasing).integralMode());
    EXPECT_EQ(CLineStyle(), kLineSolid);
    EXPECT_NE(CLineStyle(kLineCapRound, kLineJoinRound), kLineSolid);
    EXPECT_EQ(CLineStyle(CLineStyle::kLineCapRound, CLineStyle::kLineJoinRound).getLineCap(), kLineCapRound);
    EXPECT_EQ(CColor(1, 2, 3), CColor(1, 2, 3, 255));
    EXPECT_NE(CColor(1, 2, 3), CColor(1, 2, 3, 254));
}

TEST(VstguiEvents, IsLeftMeansTheLeftButtonAlone)
{
    MouseEventButtonState left(MouseButton::Left);
    EXPECT_TRUE(left.isLeft());
    // isLeft() and is() ask for exactly that button or key, while has() also accepts others beside
    // it.
    left.add(MouseButton::Right);
    EXPECT_FALSE(left.isLeft());
    EXPECT_TRUE(left.has(MouseButton::Left));
    Modifiers mods;
    mods.add(ModifierKey::Shift);
    EXPECT_TRUE(mods.is(ModifierKey::Shift));
    mods.add(ModifierKey::Control);
    EXPECT_FALSE(mods.is(ModifierKey::Shift));
    EXPECT_TRUE(mods.has(ModifierKey::Control));
}

} // namespace
