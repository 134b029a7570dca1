// CC Lissor's editor content, its bindings to the four parameters, and the scale menu, through an attached
// view.
#include "editor_rig.h"

#include "framework/gui/hamburger_button.h"
#include "framework/gui/vector_cc_picker.h"
#include "framework/gui/vector_hslider.h"
#include "framework/gui/vector_knob.h"
#include "framework/gui/vector_label.h"
#include "hosting/memory_stream.h"
#include "pluginterfaces/gui/iplugviewcontentscalesupport.h"
#include "product/cc_lissor_params.h"
#include "vstgui/lib/cframe.h"
#include "vstgui/lib/offscreen/offscreen_platform_frame.h"
#include "vstgui/lib/option_menu_popup.h"
#include "vstgui/lib/testing/manual_timers.h"

#include <cstring>
#include <string>
#include <typeinfo>
#include <vector>

namespace qeb::cc_lissor::test
{
namespace
{

using kiv::editor_host::FrameInput;
using kiv::gui::VectorControlBase;
using kiv::host::HandlerCall;
using kiv::host::HandlerCallKind;
using Size = kiv::editor_host::PlugFrame::Resize;
using VSTGUI::CRect;

// Opens the editor as a host does, with its IPlugFrame set and the view attached, then clears the
// recording handler so that the calls a test finds were made after opening. Tests change values
// from either end: through mouse input on the frame, whose edits reach the controller and the
// handler, or through the controller, whose values reach the controls when poll() advances the
// manual timers by one sync period. Nothing moves by itself, since time passes only when a test
// advances it. control() counts the bound controls alone and throws on an index beyond them.
class EditorContent : public EditorRig
{
protected:
    void SetUp() override
    {
        EditorRig::SetUp();
        ASSERT_NE(create(), nullptr);
        ASSERT_TRUE(attach());
        handler.clear();
    }
    VSTGUI::CControl* control(size_t index) { return editor().getControls().at(index); }
    void poll() { VSTGUI::Test::advanceTimers(kiv::gui::kControlSyncPeriodMs); }
};

struct LayoutRow
{
    // A reference is enough here, because the objects that typeid yields live until the program
    // ends.
    const std::type_info& type;
    CRect rect;
};

// The order of the rows is the order of the frame's views: index 0 is the title, 1 to 4 are the
// bound controls, 5 is the footer and 6 the menu button. Other tests fetch views by these indexes,
// so inserting a view shifts them all.
TEST_F(EditorContent, PlacesTheLayoutTableInOrderWithTheMenuButtonOnTop)
{
    const LayoutRow rows[] = {
        {typeid(kiv::gui::VectorLabel), CRect(12, 0, 510, 30)},
        {typeid(kiv::gui::VectorCCPicker), CRect(16, 38, 100, 172)},
        {typeid(kiv::gui::VectorKnob), CRect(124, 38, 208, 154)},
        {typeid(kiv::gui::VectorKnob), CRect(232, 38, 316, 154)},
        {typeid(kiv::gui::VectorHSlider), CRect(340, 38, 524, 154)},
        {typeid(kiv::gui::VectorLabel), CRect(16, 180, 524, 194)},
        {typeid(kiv::gui::HamburgerButton), CRect(510, 6, 528, 24)},
    };
    // The count has to match before the loop, which fetches and dereferences a view for each row.
    ASSERT_EQ(frame()->getNbViews(), std::size(rows));
    for (uint32_t i = 0; i < std::size(rows); ++i)
    {
        VSTGUI::CView* view = frame()->getView(i);
        // typeid of the dereferenced pointer gives the dynamic type, so a class derived from the
        // expected one fails too.
        EXPECT_EQ(typeid(*view), rows[i].type) << i;
        EXPECT_EQ(view->getViewSize(), rows[i].rect) << i;
        const CRect r = view->getViewSize();
        EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= 540 && r.bottom <= 194) << i;
    }
    EXPECT_EQ(frame()->getView(6), editor().getMenuButton());
    // The bound controls carry their parameter's ID as the tag; the button has -1 instead.
    EXPECT_EQ(editor().getMenuButton()->getTag(), -1);
    // No two of the content's views overlap.
    for (uint32_t a = 0; a < 6; ++a)
        for (uint32_t b = a + 1; b < 6; ++b)
            EXPECT_FALSE(frame()->getView(a)->getViewSize().rectOverlap(frame()->getView(b)->getViewSize()))
                << a << " and " << b;
}

TEST_F(EditorContent, LabelsCarryTheTitleAndTheFooter)
{
    auto* title = dynamic_cast<kiv::gui::VectorLabel*>(frame()->getView(0));
    auto* footer = dynamic_cast<kiv::gui::VectorLabel*>(frame()->getView(5));
    ASSERT_NE(title, nullptr);
    ASSERT_NE(footer, nullptr);
    EXPECT_EQ(title->getText(), "CC Lissor");
    EXPECT_TRUE(title->isBold());
    EXPECT_EQ(title->getFontSize(), 15.0f);
    EXPECT_EQ(title->getTone(), 0);
    EXPECT_EQ(title->getAlignment(), 0);

    const std::string& text = footer->getText();
    // Each middle dot is two bytes of UTF-8, so 55 characters make the 57 bytes checked below. The
    // space after \xB7 also ends the escape: a C directly behind it would be read as one more hex
    // digit.
    EXPECT_EQ(text, "Ch 1: smooth \xC2\xB7 Ch 2: immediate \xC2\xB7 Ch 3..16: pass-through");
    EXPECT_EQ(text.size(), 57u);
    EXPECT_FALSE(footer->isBold());
    EXPECT_EQ(footer->getFontSize(), 10.0f);
    EXPECT_EQ(footer->getTone(), 1);
    EXPECT_EQ(footer->getAlignment(), 1);
}

// What one control must show right after opening. The value is the controller's normalized double
// narrowed to float, as the control stores it.
struct BoundRow
{
    Steinberg::Vst::ParamID id;
    float value;
    int32_t steps;
    const char* title;
    const char* unit;
    bool showsValue;
};

// The expected values repeat the controller's division in double before the cast to float, which
// lets them be compared exactly. The ramp's 0.2, for example, is step 3 of its 15.
TEST_F(EditorContent, BindsTheFourControlsToTheirParametersWithTheControllersValues)
{
    const BoundRow rows[] = {
        {kTargetCcId, static_cast<float>(11.0 / 127.0), 127, "Target CC", "", false},
        {kRampId, static_cast<float>(0.2), 15, "Ramp (quarters)", "", true},
        {kFastWindowId, static_cast<float>(9.0 / 19.0), 19, "Fast window", "s", true},
        {kInstantWindowId, static_cast<float>(20.0 / 127.0), 127, "Instant window (CC values)", "", true},
    };
    ASSERT_EQ(editor().getControls().size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i)
    {
        auto* bound = dynamic_cast<VectorControlBase*>(control(i));
        ASSERT_NE(bound, nullptr) << i;
        // The control list starts behind the title label, so control i is view i + 1 of the frame.
        EXPECT_EQ(bound, frame()->getView(static_cast<uint32_t>(i + 1))) << "the list follows the frame";
        EXPECT_EQ(bound->getTag(), static_cast<int32_t>(rows[i].id)) << i;
        EXPECT_EQ(bound->getValue(), rows[i].value) << i;
        EXPECT_EQ(bound->getStepCount(), rows[i].steps) << i;
        // The editor itself listens to its controls; this is the way by which a drag reaches the
        // controller.
        EXPECT_EQ(bound->getListener(), static_cast<VSTGUI::IControlListener*>(&editor())) << i;
        EXPECT_TRUE(bound->getShowTitle()) << i;
        EXPECT_EQ(bound->getShowValue(), rows[i].showsValue) << i;
        EXPECT_EQ(bound->getUnit(), rows[i].unit) << i;
        // The title is compared for the two knobs and the slider, not for the picker at index 0.
        if (i > 0)
        {
            EXPECT_EQ(bound->getTitle(), rows[i].title) << i;
        }
    }
}

struct ValueTextCase
{
    size_t control;
    float value;
    const char* text;
};

// Checks the ends of each range, and one inner point for the ramp: from 1 to 16 there are 15
// steps, so 0.2 gives 1 + 0.2 * 15 = 4. The picker at index 0 shows no value text and has no case.
TEST_F(EditorContent, ValueTextsUseTheDeclaredRanges)
{
    const ValueTextCase cases[] = {{1, 0.0f, "1"},  {1, 1.0f, "16"}, {1, 0.2f, "4"},  {2, 0.0f, "0.5"},
                                   {2, 1.0f, "10"}, {3, 0.0f, "0"},  {3, 1.0f, "127"}};
    for (const auto& c : cases)
    {
        auto* bound = dynamic_cast<VectorControlBase*>(control(c.control));
        // stod stops at the first character that cannot belong to the number and throws when there
        // is no number at all, so an empty text fails the test as well.
        bound->setValue(c.value);
        // Only the leading number is compared, whatever unit and precision the control adds.
        EXPECT_EQ(std::stod(bound->formatValue()), std::stod(c.text)) << c.control << " " << c.value;
    }
}

TEST_F(EditorContent, ADragSendsBeginPerformsOfTheWidenedFloatAndEnd)
{
    FrameInput input(frame());
    // The middle of the ramp knob, whose rectangle runs from 124 to 208 and from 38 to 154. The
    // drag starts from the default 0.2, which is step 3. Moving up by 14 adds 14 / 200 = 0.07, and
    // 0.27 * 15 = 4.05 lands on step 4; 28 in all give 0.34 * 15 = 5.1, step 5.
    input.down(166, 96);
    input.move(166, 82); // 14 of the 200 units that cover the range: step 4 of 15
    input.move(166, 68); // step 5
    input.up(166, 68);

    // The control holds a float, and that float widened to double is what the handler and the
    // controller receive. Dividing in double gives a neighbouring number, so an expectation
    // written as 4.0 / 15.0 would not compare equal.
    const double step4 = static_cast<double>(4.0f / 15.0f);
    const double step5 = static_cast<double>(5.0f / 15.0f);
    EXPECT_DOUBLE_EQ(step4, 0.2666666805744171);
    EXPECT_NE(step4, 4.0 / 15.0);
    // The button goes up where the last move ended, so there is one perform for each step reached
    // and none for the release.
    const std::vector<HandlerCall> expected = {
        {HandlerCallKind::BeginEdit, kRampId, 0, 0},
        {HandlerCallKind::PerformEdit, kRampId, step4, 0},
        {HandlerCallKind::PerformEdit, kRampId, step5, 0},
        {HandlerCallKind::EndEdit, kRampId, 0, 0},
    };
    EXPECT_EQ(handler.calls(), expected);
    EXPECT_EQ(controller->getParamNormalized(kRampId), step5) << "the controller heard first";
    // The controller already holds the dragged value. The poll must find it equal to the control's
    // own, or each drag would be echoed to the host as a new edit.
    poll();
    EXPECT_EQ(control(1)->getValue(), 5.0f / 15.0f);
    EXPECT_EQ(handler.calls().size(), expected.size()) << "the poll sends nothing back";
}

// The controller is changed directly, as automation does, and the control follows on the next
// poll. While the mouse holds a control the poll passes it over, so that the user's hand and the
// automation do not pull it both ways; after the release the next poll catches up with the latest
// value.
TEST_F(EditorContent, AutomationReachesAControlWithinOnePollButNotWhileItIsHeld)
{
    controller->setParamNormalized(kInstantWindowId, 64.0 / 127.0);
    controller->setParamNormalized(kTargetCcId, 1.0 / 127.0);
    EXPECT_EQ(control(3)->getValue(), static_cast<float>(20.0 / 127.0)) << "no path but the poll";
    poll();
    EXPECT_EQ(control(3)->getValue(), static_cast<float>(64.0 / 127.0));
    EXPECT_EQ(control(0)->getValue(), static_cast<float>(1.0 / 127.0));

    FrameInput input(frame());
    input.down(274, 96); // holds the fast-window knob
    ASSERT_TRUE(control(2)->isEditing());
    controller->setParamNormalized(kFastWindowId, 1.0);
    poll();
    poll();
    EXPECT_EQ(control(2)->getValue(), static_cast<float>(9.0 / 19.0)) << "a held control is not moved";
    input.up(274, 96);
    EXPECT_FALSE(control(2)->isEditing());
    poll();
    EXPECT_EQ(control(2)->getValue(), 1.0f);
    // Pressing and releasing without a move performs no edit, and neither do the values that the
    // polls brought in.
    EXPECT_EQ(handler.count(HandlerCallKind::PerformEdit), 0);
}

// Pixels of two same-sized images that differ, inside and outside a rectangle of pixels.
struct PixelChanges
{
    int64_t inside = 0;
    int64_t outside = 0;
};

// Both images must have the same size, since the loops run over the first one's width and height
// and read the second at the same place.
PixelChanges pixelChanges(const VSTGUI::OffscreenImage& a, const VSTGUI::OffscreenImage& b, const CRect& area)
{
    PixelChanges changes;
    // A pixel is tested by its centre. The edges of the marked rectangles lie on whole pixels, so
    // a centre is never on an edge and each differing pixel falls clearly on one side.
    for (int32_t y = 0; y < a.getHeight(); ++y)
        for (int32_t x = 0; x < a.getWidth(); ++x)
            if (a.pixels()[y * a.getWidth() + x] != b.pixels()[y * b.getWidth() + x])
                ++(area.pointInside(VSTGUI::CPoint(x + 0.5, y + 0.5)) ? changes.inside : changes.outside);
    return changes;
}

// Automation that moves one control marks only that control's rectangle below its title for the next paint,
// for each control at each scale: every pixel that the new value changes lies inside it, and the paint draws
// them as a paint of the whole frame does. (Wine's Direct2D does not start a partial paint from the image's
// earlier pixels, so the marked rectangle is what is compared.)
TEST_F(EditorContent, AutomationOfOneParameterRepaintsOnlyItsControl)
{
    const struct
    {
        size_t control;
        Steinberg::Vst::ParamID id;
        double value;
    } moves[] = {
        {0, kTargetCcId, 74.0 / 127.0},
        {1, kRampId, 0.75},
        {2, kFastWindowId, 0.1},
        {3, kInstantWindowId, 90.0 / 127.0},
    };
    // All eight rounds share one view and one controller, so a round starts from the values and
    // the scale that the round before left behind.
    for (const double scale : {1.0, 2.0})
        for (const auto& move : moves)
        {
            SCOPED_TRACE(testing::Message() << "scale " << scale << ", control " << move.control);
            Steinberg::FUnknownPtr<Steinberg::IPlugViewContentScaleSupport> scaleSupport(view);
            ASSERT_TRUE(scaleSupport);
            scaleSupport->setContentScaleFactor(static_cast<float>(scale));
            auto* platform = dynamic_cast<VSTGUI::OffscreenPlatformFrame*>(frame()->getPlatformFrame());
            ASSERT_NE(platform, nullptr);
            // Paints what the change of scale or an earlier round has marked. The list of invalid
            // rectangles has to be empty here, or the comparison below would also see those.
            ASSERT_TRUE(platform->updateNow());
            ASSERT_TRUE(platform->getInvalidRects().empty());
            const VSTGUI::OffscreenImage before = VSTGUI::renderFrame(*frame());
            // Each scale moves the control the other way.
            const double value = scale == 1.0 ? move.value : controller->getParamNormalized(move.id) / 2.0;
            // The first pass sets the table's value, the second halves what the controller then
            // holds, 74 / 127 becoming 37 / 127. Either way the value differs from the current
            // one, without which the poll would mark nothing.
            controller->setParamNormalized(move.id, value);
            poll();
            CRect expected = control(move.control)->getViewSize();
            // Views are laid out in base units and invalid rectangles are in pixels, so the band
            // is added before scaling. At scale 2 the ramp knob's left edge goes from 124 to 248
            // and its bottom from 154 to 308.
            expected.top += VectorControlBase::kBandHeight; // the title shows no value
            expected.left *= scale;
            expected.top *= scale;
            expected.right *= scale;
            expected.bottom *= scale;
            EXPECT_EQ(platform->getInvalidRects(), std::vector<CRect>{expected});
            poll();
            ASSERT_TRUE(platform->updateNow());
            // A separate paint of the whole frame, the measure for both checks: against the image
            // from before it shows where the new value changed pixels, and against the platform's
            // own image it shows whether the partial paint drew them.
            const VSTGUI::OffscreenImage after = VSTGUI::renderFrame(*frame());
            const PixelChanges moved = pixelChanges(before, after, expected);
            EXPECT_GT(moved.inside, 0);
            EXPECT_EQ(moved.outside, 0) << "pixels the new value changes outside the marked rectangle";
            EXPECT_EQ(pixelChanges(platform->getImage(), after, expected).inside, 0);
            poll();
            EXPECT_TRUE(platform->getInvalidRects().empty()) << "an unchanged value repaints nothing";
        }
}

// The handler is taken away after the editor has opened, so the edit must reach the controller
// without passing through the host. The poll then finds both values equal; had the controller
// missed the edit, it would pull the knob back to 0.2.
TEST_F(EditorContent, AnEditWithoutAComponentHandlerStillSetsTheController)
{
    controller->setComponentHandler(nullptr);
    FrameInput input(frame());
    input.down(166, 96);
    input.move(166, 82);
    input.up(166, 82);
    EXPECT_EQ(controller->getParamNormalized(kRampId), static_cast<double>(4.0f / 15.0f));
    poll();
    EXPECT_EQ(control(1)->getValue(), 4.0f / 15.0f);
    EXPECT_TRUE(handler.calls().empty());
}

// The menu through the button, as the user opens it.
class EditorMenu : public EditorContent
{
protected:
    // Clicks the centre of the button's rectangle, 510 to 528 by 6 to 24. The result is null when
    // no menu is shown, which callers check before they use it.
    VSTGUI::OptionMenuPopup* openMenu()
    {
        FrameInput(frame()).click(519, 15);
        return kiv::gui::test::shownMenu(frame());
    }
    // Takes the index among all the popup's rows, separator included: 0 to 2 are the scales, 3 is
    // the separator and 4 the effective line. drawnEntries leaves the separator out, so there the
    // effective line is entry 3.
    void pick(VSTGUI::OptionMenuPopup* popup, int32_t index)
    {
        const CRect row = popup->getEntryRect(index);
        FrameInput(frame()).click(row.getCenter().x, row.getCenter().y);
    }
    Steinberg::FUnknownPtr<Steinberg::IPlugViewContentScaleSupport> scaling()
    {
        return Steinberg::FUnknownPtr<Steinberg::IPlugViewContentScaleSupport>(view);
    }
    // Reads the scale out of the controller's saved state, a double at byte 8 of 16. The bytes are
    // copied because their address need not be aligned for a double, and with another length the
    // function returns 0 rather than read past the end.
    double savedScale()
    {
        kiv::host::MemoryStream stream;
        EXPECT_EQ(controller->getState(&stream), Steinberg::kResultOk);
        const auto bytes = stream.bytes();
        EXPECT_EQ(bytes.size(), 16u);
        double saved = 0;
        if (bytes.size() == 16)
            std::memcpy(&saved, bytes.data() + 8, sizeof saved);
        return saved;
    }
};

// The effective text is the product of both scales in whole percent: 1.25 * 1.5 = 1.875 is shown
// as 188 %.
struct MenuCase
{
    float host;
    double user;
    int checked;
    const char* effective;
};

class EditorMenuEntries : public EditorMenu, public testing::WithParamInterface<MenuCase>
{
};

TEST_P(EditorMenuEntries, ShowTheThreeScalesTheCurrentOneMarkedAndTheEffectiveOneInactive)
{
    controller->setUiScale(GetParam().user);
    // The view is attached anew so that it opens with the stored scale; the host's factor follows
    // while it is open.
    ASSERT_EQ(view->removed(), Steinberg::kResultOk);
    ASSERT_TRUE(attach());
    ASSERT_EQ(scaling()->setContentScaleFactor(GetParam().host), Steinberg::kResultOk);
    VSTGUI::OptionMenuPopup* popup = openMenu();
    ASSERT_NE(popup, nullptr);
    const auto entries = kiv::gui::test::drawnEntries(*popup);
    ASSERT_EQ(entries.size(), 4u) << "three scales and the effective line; the separator has no text";
    const char* titles[] = {"100 %", "150 %", "200 %"};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(entries[static_cast<size_t>(i)].text, titles[i]);
        EXPECT_EQ(entries[static_cast<size_t>(i)].checked, i == GetParam().checked) << i;
        EXPECT_FALSE(entries[static_cast<size_t>(i)].dimmed) << i;
    }
    EXPECT_EQ(entries[3].text, GetParam().effective);
    EXPECT_TRUE(entries[3].dimmed);
    EXPECT_FALSE(entries[3].checked);
    // Its top-left corner is 2 below the button's bottom-left corner, inside the frame.
    EXPECT_EQ(popup->getPanelRect().top, 26.0);
    // The button begins at 510, so the panel has to reach to the left to fit. The limit is in base
    // units and holds at 400 % as well.
    EXPECT_LE(popup->getPanelRect().right, 540.0);
}

INSTANTIATE_TEST_SUITE_P(Cases, EditorMenuEntries,
                         testing::Values(MenuCase{1.0f, 1.0, 0, "Effective: 100 %"},
                                         MenuCase{1.25f, 1.5, 1, "Effective: 188 %"},
                                         MenuCase{2.0f, 2.0, 2, "Effective: 400 %"}));

TEST_F(EditorMenu, Picking200ResizesOnceAndTheControllerSavesIt)
{
    VSTGUI::OptionMenuPopup* popup = openMenu();
    ASSERT_NE(popup, nullptr);
    pick(popup, 2);
    EXPECT_EQ(kiv::gui::test::shownMenu(frame()), nullptr);
    // No timer has been advanced since the pick, so the request went out during the click, unlike
    // one caused by the host's scale factor.
    EXPECT_EQ(plugFrame.resizes, (std::vector<Size>{{1080, 388}}));
    EXPECT_EQ(kiv::editor_host::sizeOf(view), (Size{1080, 388}));
    EXPECT_EQ(frame()->getZoom(), 2.0);
    EXPECT_EQ(frame()->getViewSize().getWidth(), 1080);
    EXPECT_EQ(controller->uiScale(), 2.0);
    EXPECT_EQ(savedScale(), 2.0);
    EXPECT_TRUE(handler.calls().empty()) << "a scale is no parameter edit";

    // The next opening marks the new scale; the button is found at its base position at any zoom.
    popup = openMenu();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(kiv::gui::test::drawnEntries(*popup)[2].checked);
}

// The factor 1.25 leaves a request waiting for its timer. Picking 150 % resizes at once to the
// product 1.875, 1012.5 by 363.75 rounded to 1013 by 364, and withdraws the waiting request;
// otherwise the host would be asked twice for the same size.
TEST_F(EditorMenu, AChoiceCancelsAPendingDeferredRequest)
{
    ASSERT_EQ(scaling()->setContentScaleFactor(1.25f), Steinberg::kResultOk);
    ASSERT_TRUE(editor().isResizePending());
    pick(openMenu(), 1);
    EXPECT_FALSE(editor().isResizePending());
    VSTGUI::Test::advanceTimers(10);
    EXPECT_EQ(plugFrame.resizes, (std::vector<Size>{{1013, 364}}));
}

TEST_F(EditorMenu, PickingTheMarkedEntryOrDismissingChangesNothing)
{
    const double before = savedScale();
    pick(openMenu(), 0); // already marked
    auto* popup = openMenu();
    ASSERT_NE(popup, nullptr);
    FrameInput(frame()).key(VSTGUI::VirtualKey::Escape);
    EXPECT_EQ(kiv::gui::test::shownMenu(frame()), nullptr);
    popup = openMenu();
    ASSERT_NE(popup, nullptr);
    FrameInput(frame()).click(300, 180); // outside the panel
    EXPECT_EQ(kiv::gui::test::shownMenu(frame()), nullptr);
    pick(openMenu(), 4); // the inactive line
    // A click on the inactive line may leave the menu open or close it; both are accepted, and an
    // open one is dismissed before the final checks.
    if (kiv::gui::test::shownMenu(frame()) != nullptr)
        FrameInput(frame()).key(VSTGUI::VirtualKey::Escape);

    EXPECT_TRUE(plugFrame.resizes.empty());
    EXPECT_EQ(kiv::editor_host::sizeOf(view), (Size{540, 194}));
    EXPECT_EQ(controller->uiScale(), 1.0);
    EXPECT_EQ(savedScale(), before);
}

// The frame goes away together with the open popup. TearDown calls removed() once more afterwards,
// so a second call on a closed view has to be harmless.
TEST_F(EditorMenu, RemovingTheViewWithTheMenuOpenTakesTheMenuAway)
{
    ASSERT_NE(openMenu(), nullptr);
    EXPECT_EQ(view->removed(), Steinberg::kResultOk);
    EXPECT_EQ(frame(), nullptr);
    EXPECT_TRUE(plugFrame.resizes.empty());
    EXPECT_EQ(controller->uiScale(), 1.0);
}

} // namespace
} // namespace qeb::cc_lissor::test
