// The toolkit's control pictures: every control in its rest, hover, pressed and focused looks at zoom 1
// and 2.
#include "gui_snapshot_scenes.h"

#include "framework/gui/hamburger_button.h"
#include "framework/gui/vector_action_button.h"
#include "framework/gui/vector_cc_picker.h"
#include "framework/gui/vector_hslider.h"
#include "framework/gui/vector_knob.h"
#include "framework/gui/vector_label.h"
#include "framework/gui/vector_view_base.h"
#include "vstgui/lib/cframe.h"
#include "vstgui/lib/offscreen/offscreen_platform_frame.h"
#include "vstgui/vstgui_init.h"

#include <functional>

namespace kiv::gui::snapshots
{

using namespace VSTGUI;

namespace
{

// Draws each control of a fixed list alone in its own offscreen frame, once for every look and
// zoom. scenes() pairs a function that makes the control with one that says where the pointer
// goes. render() builds the frame, sends the events that bring about the look, and copies out the
// picture and its text areas. The toolkit has to be running throughout, so
// startToolkitForSnapshots() comes before renderAllSnapshots() and stopToolkitForSnapshots() after
// it.
constexpr double kMargin = 12.0;

enum class Look
{
    Rest,
    Hover,
    Pressed,
    Focused,
};

// The words become part of the picture names, so changing one renames the files written from them.
const char* lookName(Look look)
{
    switch (look)
    {
    case Look::Rest:
        return "rest";
    case Look::Hover:
        return "hover";
    case Look::Pressed:
        return "pressed";
    case Look::Focused:
        return "focused";
    }
    return "";
}

struct Scene
{
    const char* name;
    // In base units and without the margin, which render() adds on every side.
    CPoint size;
    // Makes the control at its place in the frame; the frame takes it.
    std::function<CView*(const CRect&)> make;
    // Where the pointer hovers and presses, in the control's own rectangle.
    std::function<CPoint(CView*)> pointer;
};

// The view's rectangle is in its parent's coordinates, so the centre already includes the margin
// and can be used as a position in the frame.
CPoint centreOf(CView* view)
{
    return view->getViewSize().getCenter();
}

std::vector<Scene> scenes()
{
    std::vector<Scene> list;
    list.push_back({"knob", CPoint(84, 116),
                    [](const CRect& r) -> CView*
                    {
                        auto* knob = new VectorKnob(r, nullptr, 0);
                        knob->setTitle("Ramp (quarters)");
                        knob->setShowTitle(true);
                        knob->setShowValue(true);
                        knob->setDisplayRange(1, 16);
                        knob->setStepCount(15);
                        // On a linear range from 1 to 16 this is 1 + 0.2 * 15 = 4, which falls on
                        // the third of the 15 steps.
                        knob->setValue(0.2f);
                        return knob;
                    },
                    centreOf});
    list.push_back({"slider", CPoint(184, 116),
                    [](const CRect& r) -> CView*
                    {
                        auto* slider = new VectorHSlider(r, nullptr, 0);
                        slider->setTitle("Instant window (CC values)");
                        slider->setShowTitle(true);
                        slider->setShowValue(true);
                        slider->setDisplayRange(0, 127);
                        slider->setStepCount(127);
                        // Dividing by the step count puts the value on a whole step, 20 of 127.
                        slider->setValue(20.0f / 127.0f);
                        return slider;
                    },
                    [](CView* view)
                    {
                        auto* slider = static_cast<VectorHSlider*>(view);
                        // At 20 of 127 the thumb is well left of the middle, so the centre of the
                        // control would miss it.
                        return CPoint(slider->thumbX(), slider->trackCentreY());
                    }});
    list.push_back({"cc_picker", CPoint(84, 134),
                    [](const CRect& r) -> CView*
                    {
                        auto* picker = new VectorCCPicker(r, nullptr, 0);
                        picker->setShowTitle(true);
                        picker->setCcNumber(11);
                        return picker;
                    },
                    centreOf});
    list.push_back({"label", CPoint(240, 30),
                    [](const CRect& r) -> CView*
                    {
                        auto* label = new VectorLabel(r, "CC Lissor");
                        label->setBold(true);
                        label->setFontSize(15);
                        return label;
                    },
                    centreOf});
    list.push_back({"primary_button", CPoint(120, 32),
                    [](const CRect& r) -> CView*
                    {
                        auto* button = new VectorActionButton(r, nullptr, 0);
                        button->setLabel("Apply");
                        button->setStyle(VectorActionButton::kPrimary);
                        return button;
                    },
                    centreOf});
    list.push_back({"secondary_button", CPoint(120, 32),
                    [](const CRect& r) -> CView*
                    {
                        auto* button = new VectorActionButton(r, nullptr, 0);
                        button->setLabel("Cancel");
                        return button;
                    },
                    centreOf});
    list.push_back({"menu_button", CPoint(18, 18),
                    [](const CRect& r) -> CView* { return new HamburgerButton(r, nullptr, -1); }, centreOf});
    return list;
}

// One picture: the control alone in a styled frame, brought into the look by the events a window would send.
Snapshot render(const Scene& scene, Look look, double zoom)
{
    // The 84 by 116 knob gives a base of 108 by 140, and so a frame of 216 by 280 pixels at zoom
    // 2.
    const CRect base(0, 0, scene.size.x + 2 * kMargin, scene.size.y + 2 * kMargin);
    auto* frame = new CFrame(base, nullptr);
    VectorViewBase::applyFrameStyle(frame);
    // The offscreen type is asked for directly, so the native frame factory need not be replaced
    // here.
    frame->open(nullptr, PlatformType::kOffscreen);
    frame->setZoom(zoom);
    frame->setSize(base.getWidth() * zoom, base.getHeight() * zoom);
    // Placed in base units, because the frame's zoom already scales its children.
    CView* view = scene.make(CRect(kMargin, kMargin, kMargin + scene.size.x, kMargin + scene.size.y));
    frame->addView(view);
    // The position is read from the finished control, since the slider's depends on its value. For
    // the knob it is (12 + 42, 12 + 58) = (54, 70), or (108, 140) at zoom 2.
    const CPoint at = scene.pointer(view) * zoom; // events arrive in frame pixels
    // A press begins with the same move as a hover, so the pointer is over the control before the
    // button goes down.
    if (look == Look::Hover || look == Look::Pressed)
    {
        MouseMoveEvent move(at);
        frame->platformOnEvent(move);
    }
    if (look == Look::Pressed)
    {
        MouseDownEvent down(at, MouseButton::Left);
        down.clickCount = 1;
        frame->platformOnEvent(down);
    }
    // Focus is set without any pointer event, so this look does not include the hover.
    if (look == Look::Focused)
        frame->setFocusView(view);
    // Taken while the button is still down, or the pressed look would be gone. A name comes out as
    // "knob_pressed_x2", for example.
    Snapshot snapshot{std::string(scene.name) + "_" + lookName(look) + "_x" + std::to_string(int(zoom)),
                      renderFrame(*frame), zoom, collectTextAreas(*frame)};
    if (look == Look::Pressed)
    {
        // Ends the press before the frame closes, without the mouse-up that would complete a
        // click.
        MouseCancelEvent cancel;
        frame->platformOnEvent(cancel);
    }
    // Closing gives up the reference to the frame, and the control goes with it, so neither
    // pointer may be used afterwards.
    frame->close();
    return snapshot;
}

} // namespace

std::string startToolkitForSnapshots()
{
    // Switched off before the toolkit starts, so that the system's fonts are already out of reach
    // when it sets up its own.
    Testing::setSystemFontsEnabled(false);
    // The macro has to expand to a string literal, because the slash is joined to it at compile
    // time.
    VectorViewBase::initialiseToolkitWithResources(nullptr, KIV_GUI_SNAPSHOT_RESOURCES "/");
    return VectorViewBase::uiFontName();
}

void stopToolkitForSnapshots()
{
    VectorViewBase::shutdownToolkit();
    // Restores the process-wide setting changed at the start, so later drawing finds the system
    // fonts again.
    Testing::setSystemFontsEnabled(true);
}

// Seven controls in four looks at two zooms make 56 pictures, ordered by control, then look, then
// zoom.
std::vector<Snapshot> renderAllSnapshots()
{
    std::vector<Snapshot> result;
    for (const auto& scene : scenes())
        for (Look look : {Look::Rest, Look::Hover, Look::Pressed, Look::Focused})
            for (int zoom : {1, 2})
                result.push_back(render(scene, look, zoom));
    return result;
}

} // namespace kiv::gui::snapshots
