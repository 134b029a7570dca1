// Tests of CControl: value bounds, tags, nested edit gestures and what the listener and the editor hear.
#include "vstgui/vstgui.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace VSTGUI;

namespace
{

// Writes down each call as text in the order of arrival, so that one comparison checks order,
// number and arguments together.
class Listener : public IControlListener
{
public:
    void valueChanged(CControl* c) override
    {
        calls.push_back("valueChanged " + std::to_string(c->getValue()));
    }
    void controlBeginEdit(CControl* c) override { calls.push_back("begin " + std::to_string(c->getTag())); }
    void controlEndEdit(CControl* c) override { calls.push_back("end " + std::to_string(c->getTag())); }
    void controlTagWillChange(CControl* c) override
    {
        // The tag is read during the call, so the text shows whether the control still had its old
        // tag at that moment.
        calls.push_back("will " + std::to_string(c->getTag()));
    }
    void controlTagDidChange(CControl* c) override { calls.push_back("did " + std::to_string(c->getTag())); }
    std::vector<std::string> calls;
};

// Stands in for the plug-in editor that a frame reports to. The index it receives is the control's
// tag.
class Editor : public VSTGUIEditorInterface
{
public:
    void beginEdit(int32_t index) override { calls.push_back("editor begin " + std::to_string(index)); }
    void endEdit(int32_t index) override { calls.push_back("editor end " + std::to_string(index)); }
    std::vector<std::string> calls;
};

TEST(VstguiControl, DefaultsMatchVstgui)
{
    CControl control(CRect(0, 0, 10, 10));
    EXPECT_EQ(control.getTag(), -1);
    EXPECT_EQ(control.getListener(), nullptr);
    EXPECT_EQ(control.getValue(), 0.f);
    EXPECT_EQ(control.getMin(), 0.f);
    EXPECT_EQ(control.getMax(), 1.f);
    EXPECT_EQ(control.getDefaultValue(), 0.5f);
    EXPECT_EQ(control.newCopy(), nullptr);
    EXPECT_FALSE(control.isEditing());
}

TEST(VstguiControl, SetValueIsBoundedToMinAndMax)
{
    CControl control(CRect(0, 0, 10, 10));
    struct Case
    {
        float in;
        float out;
    };
    // The bounds themselves are kept, infinity ends at the maximum and NaN at the minimum. NaN
    // needs its own case because every ordered comparison with it is false, so a plain clamp can
    // let it through.
    const Case cases[] = {{0.25f, 0.25f}, {-1.f, 0.f}, {2.f, 1.f}, {1.f, 1.f}, {NAN, 0.f}, {INFINITY, 1.f}};
    for (const auto& c : cases)
    {
        control.setValue(c.in);
        EXPECT_EQ(control.getValue(), c.out) << c.in;
    }
    // Between these two calls the minimum of 10 lies above the maximum of 1, so the value is
    // looked at only after both are set.
    control.setMin(10.f);
    control.setMax(20.f);
    control.setValue(5.f);
    EXPECT_EQ(control.getValue(), 10.f);
    // Halfway between 10 and 20 is 10 + 0.5 * 10 = 15.
    control.setValueNormalized(0.5f);
    EXPECT_EQ(control.getValue(), 15.f);
    EXPECT_EQ(control.getValueNormalized(), 0.5f);
}

TEST(VstguiControl, SetTagTellsTheListenerBeforeAndAfter)
{
    Listener listener;
    CControl control(CRect(0, 0, 10, 10), &listener, 3);
    control.setTag(7);
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"will 3", "did 7"}));
}

TEST(VstguiControl, NestedEditGesturesReachTheListenerOnceAndUnbalancedEndsAreIgnored)
{
    Listener listener;
    CControl control(CRect(0, 0, 10, 10), &listener, 5);
    // This stray end must leave the depth at zero, or the begin after it would not open a gesture.
    control.endEdit(); // no gesture open
    control.beginEdit();
    control.beginEdit();
    EXPECT_TRUE(control.isEditing());
    control.endEdit();
    EXPECT_TRUE(control.isEditing());
    control.endEdit();
    EXPECT_FALSE(control.isEditing());
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"begin 5", "end 5"}));
}

TEST(VstguiControl, ValueChangedCallsTheListenerAndNothingWithoutOne)
{
    Listener listener;
    CControl control(CRect(0, 0, 10, 10), &listener);
    control.setValue(1.f);
    control.valueChanged();
    // A single entry proves that setValue alone does not call the listener; only valueChanged
    // does.
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"valueChanged 1.000000"}));
    control.setListener(nullptr);
    control.valueChanged();
    control.beginEdit();
    control.endEdit();
    // Still the one call from before the listener was removed.
    EXPECT_EQ(listener.calls.size(), 1u);
}

TEST(VstguiControl, EditGesturesInAFrameReachTheEditor)
{
    Editor editor;
    Listener listener;
    // Frame and control live on the heap because they are reference counted: addView hands the
    // control to the frame, and close gives up the frame itself. Neither may be deleted here.
    auto* frame = new CFrame(CRect(0, 0, 100, 100), &editor);
    auto* control = new CControl(CRect(0, 0, 10, 10), &listener, 9);
    frame->addView(control);
    control->beginEdit();
    control->endEdit();
    EXPECT_EQ(editor.calls, (std::vector<std::string>{"editor begin 9", "editor end 9"}));
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"begin 9", "end 9"}));
    frame->close();
}

} // namespace
