// The editor framework's pieces: percentage texts, pixel sizes, the scale menu's entries and the window type.
#include "framework/gui/editor_platform.h"
#include "framework/gui/scale_menu.h"
#include "framework/gui/view_size.h"
#include "vstgui/lib/coptionmenu.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace kiv::gui
{
namespace
{

struct PercentCase
{
    double scale;
    const char* text;
};

class FormatPercent : public testing::TestWithParam<PercentCase>
{
};

// The scale times 100, rounded to a whole number, then a space and the percent sign.
TEST_P(FormatPercent, RoundsHalvesAwayFromZero)
{
    EXPECT_EQ(formatPercent(GetParam().scale), GetParam().text);
}

// 1.875 is 187.5 and becomes 188, 0.005 is 0.5 and becomes 1, and -0.005 becomes -1, which
// rounding half up would turn into 0. 1.0049 is 100.49 and stays at 100.
INSTANTIATE_TEST_SUITE_P(Cases, FormatPercent,
                         testing::Values(PercentCase{1.0, "100 %"}, PercentCase{1.5, "150 %"},
                                         PercentCase{2.0, "200 %"}, PercentCase{1.875, "188 %"},
                                         PercentCase{1.25, "125 %"}, PercentCase{4.0, "400 %"},
                                         PercentCase{0.0, "0 %"}, PercentCase{0.005, "1 %"},
                                         PercentCase{-0.005, "-1 %"}, PercentCase{-1.5, "-150 %"},
                                         PercentCase{1.0049, "100 %"}));

struct SizeCase
{
    double effective;
    Steinberg::int32 width;
    Steinberg::int32 height;
};

class PixelRect : public testing::TestWithParam<SizeCase>
{
};

// The rectangle starts at the origin, and each side is rounded on its own: at 1.875, 540 gives
// 1012.5 and so 1013, while 194 gives 363.75 and so 364.
TEST_P(PixelRect, IsTheBaseSizeTimesTheEffectiveScaleRounded)
{
    const Steinberg::ViewRect rect = pixelRect(540, 194, GetParam().effective);
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.top, 0);
    EXPECT_EQ(rect.getWidth(), GetParam().width);
    EXPECT_EQ(rect.getHeight(), GetParam().height);
}

INSTANTIATE_TEST_SUITE_P(Cases, PixelRect,
                         testing::Values(SizeCase{1.0, 540, 194}, SizeCase{1.5, 810, 291},
                                         SizeCase{2.0, 1080, 388}, SizeCase{1.25, 675, 243},
                                         SizeCase{1.875, 1013, 364}, SizeCase{4.0, 2160, 776}));

// Converting a double outside the int32 range is undefined in C++, so the limits have to be
// applied before the cast. NaN has no nearest integer and becomes 0; -2.5 goes away from zero to
// -3.
TEST(PixelRect, SaturatesInsteadOfOverflowing)
{
    EXPECT_EQ(roundToInt32(1e12), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(roundToInt32(-1e12), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(roundToInt32(std::nan("")), 0);
    EXPECT_EQ(roundToInt32(-2.5), -3);
}

// `checked` is the index of the marked entry, and `effective` is the text for the product of both
// scales: 1.5 * 1.25 = 1.875 reads as 188 %.
struct MenuCase
{
    double userScale;
    double hostScale;
    int checked;
    const char* effective;
};

class ScaleMenuEntries : public testing::TestWithParam<MenuCase>
{
};

TEST_P(ScaleMenuEntries, MarkTheUsersScaleAndShowTheEffectiveOneInactive)
{
    auto menu = VSTGUI::makeOwned<VSTGUI::COptionMenu>();
    fillScaleMenu(*menu, GetParam().userScale, GetParam().hostScale);
    // Stops the test on a wrong count, because the entries are dereferenced by fixed index from
    // here on.
    ASSERT_EQ(menu->getNbEntries(), 5);
    const char* titles[] = {"100 %", "150 %", "200 %"};
    for (int i = 0; i < 3; ++i)
    {
        const VSTGUI::CMenuItem* item = menu->getEntry(i);
        EXPECT_EQ(std::string(item->getTitle().data()), titles[i]);
        // The mark follows the user's scale alone: with 1.0 and a host scale of 1.25, "100 %"
        // stays marked although 125 % is in effect.
        EXPECT_EQ(item->getFlags(), i == GetParam().checked ? VSTGUI::CMenuItem::kChecked : 0) << i;
    }
    EXPECT_TRUE(menu->getEntry(3)->isSeparator());
    EXPECT_EQ(std::string(menu->getEntry(4)->getTitle().data()), GetParam().effective);
    // Disabled, so the line informs but cannot be chosen.
    EXPECT_EQ(menu->getEntry(4)->getFlags(), VSTGUI::CMenuItem::kDisabled);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScaleMenuEntries,
                         testing::Values(MenuCase{1.0, 1.0, 0, "Effective: 100 %"},
                                         MenuCase{1.5, 1.25, 1, "Effective: 188 %"},
                                         MenuCase{2.0, 2.0, 2, "Effective: 400 %"},
                                         MenuCase{1.0, 1.25, 0, "Effective: 125 %"}));

// The indices must match the order in which fillScaleMenu adds its entries. The separator at 3,
// the effective line at 4 and an index outside the menu give no value, so a caller has to test the
// result before using it.
TEST(ScaleMenuChoice, OnlyTheThreeScaleEntriesLeadAnywhere)
{
    EXPECT_EQ(scaleForMenuEntry(0), 1.0);
    EXPECT_EQ(scaleForMenuEntry(1), 1.5);
    EXPECT_EQ(scaleForMenuEntry(2), 2.0);
    for (int index : {-1, 3, 4, 5, -2})
        EXPECT_FALSE(scaleForMenuEntry(index).has_value()) << index;
}

TEST(EditorPlatform, AcceptsTheSystemsWindowTypeByteForByte)
{
    EXPECT_TRUE(isEditorPlatformType(kEditorPlatformType));
    // Other case, a trailing space and a shortened name are refused, so neither a case-blind nor a
    // prefix comparison would pass. Null is refused as well, without being read.
    for (const char* type : {"hwnd", "x11embedwindowid", "X11EmbedWindowID ", "X11EmbedWindow", "", "NSView",
                             "HIView", "UIView"})
        EXPECT_FALSE(isEditorPlatformType(type)) << type;
    EXPECT_FALSE(isEditorPlatformType(nullptr));
    // The build names the system's type, and the other system's type is refused.
    EXPECT_STREQ(kEditorPlatformType, KIV_EXPECTED_EDITOR_PLATFORM_TYPE);
    EXPECT_FALSE(isEditorPlatformType(KIV_OTHER_EDITOR_PLATFORM_TYPE));
}

} // namespace
} // namespace kiv::gui
