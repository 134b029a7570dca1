// Tests of ClickCounter: which presses count on into double and triple clicks, and which start again at one.
#include "vstgui/lib/platform/click_counter.h"

#include <gtest/gtest.h>

#include <vector>

using namespace VSTGUI;

namespace
{

// One press and the count that ClickCounter must report for it, so a case reads as a whole
// sequence of presses.
struct Press
{
    MouseButton button;
    uint32_t time;
    CPoint where;
    uint32_t count;
};

struct Case
{
    const char* name;
    std::vector<Press> presses;
};

// The cases sit on these limits and just past them: 400 between two presses still counts on and
// 401 does not, and a move of 4 across and 3 down is still near.
constexpr ClickCounter::Limits kLimits{400, 4., 3.};

TEST(VstguiClickCounter, CountsQuickNearPressesOfOneButton)
{
    const MouseButton left = MouseButton::Left;
    // The wrap case works in unsigned 32-bit arithmetic: 0x10 - 0xffffff00 gives 0x110, which is
    // 272 and within 400. The same subtraction turns 999 - 1000 into a huge gap, so that press
    // starts again.
    const Case cases[] = {
        {"a first press is a single click", {{left, 0, {10, 10}, 1}}},
        {"quick and near presses count on",
         {{left, 1000, {10, 10}, 1}, {left, 1300, {14, 7}, 2}, {left, 1700, {14, 7}, 3}}},
        {"the interval is measured from the last press",
         {{left, 1000, {10, 10}, 1}, {left, 1401, {10, 10}, 1}}},
        {"another button starts again", {{left, 1000, {10, 10}, 1}, {MouseButton::Right, 1100, {10, 10}, 1}}},
        {"too far across starts again", {{left, 1000, {10, 10}, 1}, {left, 1100, {14.5, 10}, 1}}},
        {"too far down starts again", {{left, 1000, {10, 10}, 1}, {left, 1100, {10, 13.5}, 1}}},
        {"the clock's wrap at 32 bits is no gap",
         {{left, 0xffffff00u, {10, 10}, 1}, {left, 0x00000010u, {10, 10}, 2}}},
        {"a press before the last one is no quick follow-up",
         {{left, 1000, {10, 10}, 1}, {left, 999, {10, 10}, 1}}},
    };
    for (const auto& c : cases)
    {
        // A new counter for each case, so that no press carries over.
        ClickCounter clicks;
        for (const auto& p : c.presses)
        {
            EXPECT_EQ(clicks.press(p.button, p.time, p.where, kLimits), p.count) << c.name;
            EXPECT_EQ(clicks.count(), p.count) << c.name;
        }
    }
}

} // namespace
