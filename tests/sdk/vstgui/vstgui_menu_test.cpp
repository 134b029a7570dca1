// The option menu in an offscreen frame: entries and flags, picking by mouse and keys, dismissal, lifetime,
// drawing.
#include "vstgui/lib/cframe.h"
#include "vstgui/lib/coptionmenu.h"
#include "vstgui/lib/offscreen/offscreen_platform_frame.h"
#include "vstgui/lib/option_menu_popup.h"
#include "vstgui/vstgui_init.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace VSTGUI;

namespace
{

// A view below the menu that records what reaches it.
class RecordingView : public CView
{
public:
    // Asks for the focus so that the fixture can make it the focus view before a menu opens.
    explicit RecordingView(const CRect& r) : CView(r) { setWantsFocus(true); }
    void onMouseDownEvent(MouseDownEvent& e) override
    {
        ++downs;
        e.consumed = true;
    }
    void onKeyboardEvent(KeyboardEvent& e) override
    {
        // The release of the key that closed the menu comes after it; only presses are actions.
        if (e.type == EventType::KeyDown)
            ++keys;
        e.consumed = true;
    }
    int downs = 0;
    int keys = 0;
};

// Tells when it is destroyed, to show that the pop-up keeps it alive exactly as long as needed.
class WatchedMenu : public COptionMenu
{
public:
    // The flag is borrowed and written from the destructor, so it has to outlive the menu.
    explicit WatchedMenu(bool* destroyed) : destroyed(destroyed) {}
    ~WatchedMenu() noexcept override { *destroyed = true; }
    bool* destroyed;
};

class MenuTest : public ::testing::Test
{
protected:
    // The toolkit is initialised once for the suite, and the frames of the individual tests are
    // opened and closed between init() and exit().
    static void SetUpTestSuite() { VSTGUI::init(nullptr); }
    static void TearDownTestSuite() { VSTGUI::exit(); }

    void SetUp() override
    {
        frame = new CFrame(CRect(0, 0, 540, 194), nullptr);
        frame->setBackgroundColor(CColor(20, 20, 20));
        ASSERT_TRUE(frame->open(nullptr, PlatformType::kOffscreen));
        // This view fills the frame and holds the focus, so a click or key that leaks past the
        // menu is counted, and the return of the focus can be checked.
        below = new RecordingView(CRect(0, 0, 540, 194));
        frame->addView(below);
        frame->setFocusView(below);
    }
    void TearDown() override
    {
        if (frame)
            frame->close();
    }

    // The scale menu's shape: three entries, one marked, a separator and an inactive last line.
    static void fill(COptionMenu& menu)
    {
        // Index -1 appends. The separator and the inactive line take indices too, so the scales
        // are 0 to 2, the separator is 3 and the last line is 4.
        menu.addEntry("100 %", -1, CMenuItem::kChecked);
        menu.addEntry("150 %");
        menu.addEntry("200 %");
        menu.addSeparator();
        menu.addEntry("Effective: 100 %", -1, CMenuItem::kDisabled);
    }

    // Shows a new menu at the point and releases the creator's reference, as a plug-in view does.
    OptionMenuPopup* show(CPoint where = CPoint(40, 30))
    {
        auto* menu = new COptionMenu();
        fill(*menu);
        // The callback records one result per closed menu: the picked index, or -1 when the menu
        // was dismissed.
        EXPECT_TRUE(
            menu->popup(frame, where, [this](COptionMenu* m) { results.push_back(m->getLastResult()); }));
        // The open pop-up holds a reference of its own, so the menu lives on after this; callers
        // get the pop-up view, not the menu.
        menu->forget();
        return popupView();
    }

    // An open pop-up is the frame's last child. With the menu closed the last child is the
    // recording view, the cast fails and the result is null, which is how tests see that the menu
    // has gone.
    OptionMenuPopup* popupView() const
    {
        if (frame->getNbViews() == 0)
            return nullptr;
        return dynamic_cast<OptionMenuPopup*>(frame->getView(frame->getNbViews() - 1));
    }

    void mouse(EventType type, CPoint basePoint)
    {
        // Tests speak in base units and the frame expects pixels: at zoom 2 the point (50,20) is
        // sent as (100,40).
        const CPoint pixels(basePoint.x * frame->getZoom(), basePoint.y * frame->getZoom());
        if (type == EventType::MouseDown)
        {
            MouseDownEvent e(pixels, MouseButton::Left);
            e.clickCount = 1;
            frame->platformOnEvent(e);
        }
        else if (type == EventType::MouseUp)
        {
            MouseUpEvent e(pixels, MouseButton::Left);
            frame->platformOnEvent(e);
        }
        else
        {
            // Types other than press and release are sent as a plain move with no button held.
            MouseMoveEvent e(pixels);
            frame->platformOnEvent(e);
        }
    }
    void click(CPoint basePoint)
    {
        mouse(EventType::MouseDown, basePoint);
        mouse(EventType::MouseUp, basePoint);
    }
    // Sends the press and then the release. If the press closes the menu, the release arrives
    // after that and goes to whichever view has the focus by then.
    void key(VirtualKey virt)
    {
        KeyboardEvent down(EventType::KeyDown);
        down.virt = virt;
        frame->platformOnEvent(down);
        KeyboardEvent up(EventType::KeyUp);
        up.virt = virt;
        frame->platformOnEvent(up);
    }

    CFrame* frame = nullptr;
    RecordingView* below = nullptr;
    std::vector<int32_t> results;
};

TEST_F(MenuTest, EntriesKeepTheirTitlesFlagsAndOrder)
{
    auto menu = makeOwned<COptionMenu>();
    fill(*menu);
    ASSERT_EQ(menu->getNbEntries(), 5);
    struct Expected
    {
        const char* title;
        bool checked, enabled, separator;
    };
    // A separator has no title and still reports itself as enabled, so code looking for selectable
    // entries must test for separators as well as for the enabled flag.
    const Expected expected[] = {{"100 %", true, true, false},
                                 {"150 %", false, true, false},
                                 {"200 %", false, true, false},
                                 {"", false, true, true},
                                 {"Effective: 100 %", false, false, false}};
    for (int32_t i = 0; i < 5; ++i)
    {
        const CMenuItem* item = menu->getEntry(i);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->getTitle().getString(), expected[i].title) << i;
        EXPECT_EQ(item->isChecked(), expected[i].checked) << i;
        EXPECT_EQ(item->isEnabled(), expected[i].enabled) << i;
        EXPECT_EQ(item->isSeparator(), expected[i].separator) << i;
    }
    // An index on either side of the valid range gives null.
    EXPECT_EQ(menu->getEntry(-1), nullptr);
    EXPECT_EQ(menu->getEntry(5), nullptr);
    EXPECT_EQ(menu->getLastResult(), -1);

    // Index 0 pushes the five entries up by one, so the "-" entry lands at 6 and becomes a
    // separator. Index 100 is past the end and appends at 7. Of these eight entries one is then
    // removed, and the bad index 42 changes nothing.
    menu->addEntry("first", 0);
    menu->addEntry("-");
    menu->addEntry("past the end", 100);
    EXPECT_EQ(menu->getEntry(0)->getTitle().getString(), "first");
    EXPECT_TRUE(menu->getEntry(6)->isSeparator());
    EXPECT_EQ(menu->getEntry(7)->getTitle().getString(), "past the end");
    EXPECT_TRUE(menu->removeEntry(0));
    EXPECT_FALSE(menu->removeEntry(42));
    EXPECT_EQ(menu->getNbEntries(), 7);
}

TEST_F(MenuTest, PopupAddsAModalViewThatTakesTheFocus)
{
    auto* popup = show();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(frame->getFocusView(), popup);
    // The whole frame belongs to the menu: nothing below hears a click or a key.
    click(CPoint(500, 180));
    // The click lies outside the panel, so it dismisses the menu with -1 but is still used up by
    // it.
    EXPECT_EQ(below->downs, 0);
    EXPECT_EQ(results, (std::vector<int32_t>{-1}));
    EXPECT_EQ(popupView(), nullptr);
    EXPECT_EQ(frame->getFocusView(), below) << "the focus goes back where it was";

    show();
    // Space has no function in the menu, yet it isn't passed on to the view below either.
    key(VirtualKey::Space);
    EXPECT_EQ(below->keys, 0);
    key(VirtualKey::Escape);
}

TEST_F(MenuTest, PopupRefusals)
{
    auto menu = makeOwned<COptionMenu>();
    EXPECT_FALSE(menu->popup(frame, CPoint(0, 0), {})) << "an empty menu";
    fill(*menu);
    EXPECT_FALSE(menu->popup(nullptr, CPoint(0, 0), {})) << "no frame";
    // An empty callback is allowed. The refused calls before this one left the menu usable.
    EXPECT_TRUE(menu->popup(frame, CPoint(0, 0), {}));
    EXPECT_TRUE(menu->isPopupOpen());
    // A menu can be shown once at a time; the refused call doesn't disturb the pop-up already
    // open.
    EXPECT_FALSE(menu->popup(frame, CPoint(0, 0), {})) << "already showing";
    key(VirtualKey::Escape);
    EXPECT_FALSE(menu->isPopupOpen());
}

TEST_F(MenuTest, ClicksPickEnabledEntriesAndDismissOutside)
{
    struct Case
    {
        const char* name;
        int32_t entry; // the entry clicked, or -1 for a point outside the panel
        bool closes;
        int32_t result;
    };
    // For entries that don't close the menu the result column isn't read; those cases end with
    // Escape and expect -1.
    const Case cases[] = {
        {"first entry", 0, true, 0}, {"unmarked entry", 1, true, 1}, {"last scale", 2, true, 2},
        {"separator", 3, false, 0},  {"disabled line", 4, false, 0}, {"outside", -1, true, -1},
    };
    for (const auto& c : cases)
    {
        results.clear();
        auto* popup = show();
        ASSERT_NE(popup, nullptr) << c.name;
        // Entry rectangles are in the frame's base coordinates, so their centres can be clicked
        // directly. The other point lies to the right of the panel that opens at (40,30).
        const CPoint where = c.entry >= 0 ? popup->getEntryRect(c.entry).getCenter() : CPoint(300, 150);
        click(where);
        if (c.closes)
        {
            EXPECT_EQ(results, (std::vector<int32_t>{c.result})) << c.name;
            EXPECT_EQ(popupView(), nullptr) << c.name;
        }
        else
        {
            EXPECT_TRUE(results.empty()) << c.name;
            // The same pop-up must still be there, not a new one in its place.
            EXPECT_EQ(popupView(), popup) << c.name;
            key(VirtualKey::Escape);
            EXPECT_EQ(results, (std::vector<int32_t>{-1})) << c.name;
        }
    }
    EXPECT_EQ(below->downs, 0);
}

TEST_F(MenuTest, PressOutsideThenReleaseOnAnEntryStillDismisses)
{
    auto* popup = show();
    const CPoint entry = popup->getEntryRect(1).getCenter();
    // The press decides: once it falls outside the panel, a release over entry 1 can't turn the
    // dismissal into a pick.
    mouse(EventType::MouseDown, CPoint(300, 150));
    mouse(EventType::MouseUp, entry);
    EXPECT_EQ(results, (std::vector<int32_t>{-1}));
}

TEST_F(MenuTest, ReleaseWithoutAPressOnTheMenuPicksNothing)
{
    // The press that opened the menu belongs to the button below; its release must not pick an entry.
    auto* popup = show();
    // No press reached the pop-up, so the release leaves it open and gives no result.
    mouse(EventType::MouseUp, popup->getEntryRect(1).getCenter());
    EXPECT_TRUE(results.empty());
    key(VirtualKey::Escape);
}

TEST_F(MenuTest, KeysMoveOverSelectableEntriesReturnPicksEscapeDismisses)
{
    using K = VirtualKey;
    struct Case
    {
        const char* name;
        std::vector<K> keys;
        int32_t result;
    };
    // Movement skips entries that can't be picked and doesn't wrap. Up from nothing starts at the
    // end, passes 4 and 3 and stops at 2; five downs go 0, 1, 2 and then stay at 2. Return without
    // a highlight does nothing, so the Escape after it gives the -1.
    const Case cases[] = {
        {"down from nothing is the first", {K::Down, K::Return}, 0},
        {"two downs", {K::Down, K::Down, K::Return}, 1},
        {"up from nothing skips the disabled line and the separator", {K::Up, K::Return}, 2},
        {"down stops at the last selectable entry",
         {K::Down, K::Down, K::Down, K::Down, K::Down, K::Return},
         2},
        {"up stops at the first", {K::Down, K::Down, K::Up, K::Up, K::Up, K::Return}, 0},
        {"enter picks as return does", {K::Down, K::Enter}, 0},
        {"escape", {K::Down, K::Escape}, -1},
        {"return with nothing highlighted waits, escape dismisses", {K::Return, K::Escape}, -1},
    };
    for (const auto& c : cases)
    {
        results.clear();
        show();
        for (K k : c.keys)
            key(k);
        // Exactly one result is expected, so a key release or an ignored key must not report
        // anything by itself.
        EXPECT_EQ(results, (std::vector<int32_t>{c.result})) << c.name;
        EXPECT_EQ(popupView(), nullptr) << c.name;
    }
    EXPECT_EQ(below->keys, 0);
}

TEST_F(MenuTest, HoverHighlightsOnlySelectableEntries)
{
    auto* popup = show();
    mouse(EventType::MouseMove, popup->getEntryRect(1).getCenter());
    EXPECT_EQ(popup->getHighlighted(), 1);
    // Moving onto the disabled line clears the highlight instead of leaving it on entry 1.
    mouse(EventType::MouseMove, popup->getEntryRect(4).getCenter());
    EXPECT_EQ(popup->getHighlighted(), -1);
    mouse(EventType::MouseMove, popup->getEntryRect(2).getCenter());
    // Pointer and keys share one highlight: from entry 2, set by the pointer, Up goes to 1.
    key(VirtualKey::Up);
    EXPECT_EQ(popup->getHighlighted(), 1) << "keys go on from where the pointer left the highlight";
    key(VirtualKey::Return);
    EXPECT_EQ(results, (std::vector<int32_t>{1}));
}

TEST_F(MenuTest, TheMenuLivesUntilItsCallbackHasRun)
{
    bool destroyed = false;
    auto* menu = new WatchedMenu(&destroyed);
    fill(*menu);
    int calls = 0;
    // -2 is neither an index nor the -1 of a dismissal, so it shows whether the callback ran at
    // all.
    int32_t seen = -2;
    ASSERT_TRUE(menu->popup(frame, CPoint(10, 10),
                            [&](COptionMenu* m)
                            {
                                ++calls;
                                // The pop-up's reference is the last one by now, so the menu
                                // passed in is valid during the call but not after it, unless the
                                // callback takes a reference.
                                EXPECT_FALSE(destroyed);
                                seen = m->getLastResult();
                            }));
    menu->forget();
    EXPECT_FALSE(destroyed) << "the pop-up keeps the menu";
    key(VirtualKey::Down);
    key(VirtualKey::Return);
    // The menu has gone after the first Return, so this one must not run the callback again.
    key(VirtualKey::Return);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, 0);
    EXPECT_TRUE(destroyed) << "released after the callback";
}

TEST_F(MenuTest, ClosingTheFrameWhileShownReleasesTheMenuWithoutItsCallback)
{
    bool destroyed = false;
    auto* menu = new WatchedMenu(&destroyed);
    fill(*menu);
    int calls = 0;
    ASSERT_TRUE(menu->popup(frame, CPoint(10, 10), [&](COptionMenu*) { ++calls; }));
    menu->forget();
    // Closing the frame destroys the pop-up and with it the last reference to the menu. That is
    // neither a pick nor a dismissal, so the callback isn't run, not even with -1.
    frame->close();
    frame = nullptr;
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(calls, 0);
}

TEST_F(MenuTest, CallbackMayOpenTheNextMenu)
{
    int second = -2;
    auto first = makeOwned<COptionMenu>();
    fill(*first);
    // The callback opens another menu while the first is closing, so the closing must not take
    // away the new pop-up or its focus.
    ASSERT_TRUE(first->popup(frame, CPoint(10, 10),
                             [&](COptionMenu*)
                             {
                                 auto* next = new COptionMenu();
                                 fill(*next);
                                 EXPECT_TRUE(next->popup(frame, CPoint(20, 20),
                                                         [&](COptionMenu* m)
                                                         { second = m->getLastResult(); }));
                                 next->forget();
                             }));
    // The callback runs on the press of Escape, so the release already reaches the second menu,
    // which must stay open.
    key(VirtualKey::Escape);
    ASSERT_NE(popupView(), nullptr);
    key(VirtualKey::Down);
    key(VirtualKey::Return);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(popupView(), nullptr);
}

TEST_F(MenuTest, PanelStaysInsideTheFrame)
{
    struct Case
    {
        CPoint requested;
        bool keepsLeft, keepsTop;
    };
    // A flag is true where the panel keeps the requested coordinate. Near the right edge only the
    // left moves, near the bottom only the top, and a negative point moves both back inside the
    // frame.
    const Case cases[] = {
        {{510, 26}, false, true}, {{0, 0}, true, true}, {{40, 190}, true, false}, {{-20, -5}, false, false}};
    for (const auto& c : cases)
    {
        auto* popup = show(c.requested);
        const CRect panel = popup->getPanelRect();
        EXPECT_GE(panel.left, 0.);
        EXPECT_GE(panel.top, 0.);
        EXPECT_LE(panel.right, 540.);
        EXPECT_LE(panel.bottom, 194.);
        EXPECT_EQ(panel.left == c.requested.x, c.keepsLeft) << c.requested.x;
        EXPECT_EQ(panel.top == c.requested.y, c.keepsTop) << c.requested.y;
        key(VirtualKey::Escape);
    }
}

TEST_F(MenuTest, ClicksFindTheirEntryUnderZoom)
{
    frame->setZoom(2.);
    // 1080 by 388 pixels at zoom 2 is the same 540 by 194 base area as before, so the menu's
    // positions still fit.
    frame->setSize(1080, 388);
    for (int32_t entry : {0, 2})
    {
        results.clear();
        auto* popup = show(CPoint(100, 40));
        click(popup->getEntryRect(entry).getCenter());
        EXPECT_EQ(results, (std::vector<int32_t>{entry}));
    }
}

// The brightest channel value inside an area of the picture.
int brightest(const OffscreenImage& image, const CRect& area, double zoom)
{
    // An area that covers no pixels gives 0.
    int best = 0;
    // Edges are scaled to pixels and cut to whole numbers, with the right and bottom ones left
    // out.
    for (int y = static_cast<int>(area.top * zoom); y < static_cast<int>(area.bottom * zoom); ++y)
        for (int x = static_cast<int>(area.left * zoom); x < static_cast<int>(area.right * zoom); ++x)
        {
            const CColor c = image.getPixel(x, y);
            // The largest channel counts, not the luminance, so a strong blue measures as bright:
            // (62,104,170) gives 170.
            best = std::max({best, int(c.red), int(c.green), int(c.blue)});
        }
    return best;
}

TEST_F(MenuTest, DrawsPanelCheckMarkHighlightAndGreyedLine)
{
    for (double zoom : {1., 2.})
    {
        frame->setZoom(zoom);
        frame->setSize(540 * zoom, 194 * zoom);
        auto* popup = show(CPoint(40, 30));
        // Entry 1 is hovered because rows 0, 2, 3 and 4 are measured below. The highlight's blue
        // of 170 would break the upper limits of 60 and 160 there.
        mouse(EventType::MouseMove, popup->getEntryRect(1).getCenter());
        const OffscreenImage image = renderFrame(*frame);
        // Setting this variable to a directory also saves the pictures for viewing, as
        // menu_zoom1.png and menu_zoom2.png. The checks don't depend on it.
        if (const char* dir = std::getenv("VSTGUI_MENU_SNAPSHOT_DIR"))
            image.writePng(std::string(dir) + "/menu_zoom" + std::to_string(int(zoom)) + ".png");

        const CRect panel = popup->getPanelRect();
        // The sample lies 6 units in from the right edge and 3 up from the bottom, on the panel's
        // plain background.
        const CColor inside = image.getPixel(int((panel.right - 6) * zoom), int((panel.bottom - 3) * zoom));
        EXPECT_EQ(inside, CColor(36, 38, 44)) << "panel body at zoom " << zoom;
        const CColor highlighted =
            image.getPixel(int((panel.right - 8) * zoom), int(popup->getEntryRect(1).getCenter().y * zoom));
        EXPECT_EQ(highlighted, CColor(62, 104, 170)) << "hovered row at zoom " << zoom;

        // The mark's column runs from 3 to 22 units into the row, and the text is measured from 24
        // on, so title pixels don't count as a mark.
        CRect checkColumn = popup->getEntryRect(0);
        checkColumn.left += 3;
        checkColumn.right = checkColumn.left + 19;
        CRect emptyColumn = popup->getEntryRect(2);
        emptyColumn.left += 3;
        emptyColumn.right = emptyColumn.left + 19;
        EXPECT_GT(brightest(image, checkColumn, zoom), 200) << "check mark of the marked entry";
        // The panel's background reaches 44 in its brightest channel, so a value under 60 means
        // nothing was drawn in the column.
        EXPECT_LT(brightest(image, emptyColumn, zoom), 60) << "no mark on the others";

        CRect enabledText = popup->getEntryRect(2);
        enabledText.left += 24;
        CRect disabledText = popup->getEntryRect(4);
        disabledText.left += 24;
        EXPECT_GT(brightest(image, enabledText, zoom), 200) << "enabled text is light";
        // The value has to lie between the background's 44 and the 200 that enabled text exceeds,
        // so both a missing line and one drawn at full strength fail.
        const int grey = brightest(image, disabledText, zoom);
        EXPECT_GT(grey, 90) << "the disabled line is drawn";
        EXPECT_LT(grey, 160) << "the disabled line is greyed";

        CRect separator = popup->getEntryRect(3);
        // Taking 10 units off each side keeps the panel's edges out, so that only the separator
        // line can lift the value above the background.
        separator.inset(10, 0);
        EXPECT_GT(brightest(image, separator, zoom), 70) << "separator line";
        // Closes this menu so that the next zoom step starts without a pop-up.
        key(VirtualKey::Escape);
    }
}

} // namespace
