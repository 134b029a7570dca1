// CC Lissor's editor layout: title, controller picker, two knobs, a slider and the channel footer.
#include "product/cc_lissor_editor.h"

#include "framework/gui/control_binding.h"
#include "framework/gui/vector_cc_picker.h"
#include "framework/gui/vector_hslider.h"
#include "framework/gui/vector_knob.h"
#include "framework/gui/vector_label.h"
#include "product/cc_lissor_params.h"
#include "vstgui/lib/cframe.h"

namespace qeb::cc_lissor
{

using namespace kiv::gui;
using VSTGUI::CRect;

namespace
{

// Two U+00B7 MIDDLE DOTs, as UTF-8.
constexpr const char* kFooterText = "Ch 1: smooth \u00b7 Ch 2: immediate \u00b7 Ch 3..16: pass-through";

// Labels go into the frame but not into context.controls, because they carry no parameter to bind.
VectorLabel* addLabel(EditorContext& context, const CRect& rect)
{
    auto* label = new VectorLabel(rect, "");
    context.frame->addView(label);
    return label;
}

// Created with tag -1, added to the frame and listed; bound once every view exists.
template <typename Control> Control* addControl(EditorContext& context, const CRect& rect)
{
    auto* control = new Control(rect, context.listener, -1);
    context.frame->addView(control);
    // The pointer goes to both the frame and the list, so a control has to stay in the frame for
    // as long as the list is used.
    context.controls->push_back(control);
    return control;
}

// The range comes from the declaration in plain units, 1 to 16 for the ramp, so new bounds in the
// parameter table reach the display without a change here.
void showValueOf(VectorControlBase* control, const char* title, const kiv::ParamSpec& declaration)
{
    control->setTitle(title);
    control->setShowTitle(true);
    control->setShowValue(true);
    control->setDisplayRange(declaration.minValue, declaration.maxValue);
}

} // namespace

// Coordinates are left, top, right, bottom within the 540 by 194 base size. The four controls
// start at y = 38 with gaps of 24 between them (100 to 124, 208 to 232, 316 to 340), and the last
// ends at 524, 16 short of the right edge.
void CcLissorEditor::createContent(EditorContext& context)
{
    VectorLabel* title = addLabel(context, CRect(12, 0, 510, 30));
    title->setText("CC Lissor");
    title->setBold(true);
    title->setFontSize(15);

    auto* picker = addControl<VectorCCPicker>(context, CRect(16, 38, 100, 172));
    picker->setShowTitle(true);

    auto* ramp = addControl<VectorKnob>(context, CRect(124, 38, 208, 154));
    showValueOf(ramp, "Ramp (quarters)", kRampSpec);

    auto* fastWindow = addControl<VectorKnob>(context, CRect(232, 38, 316, 154));
    showValueOf(fastWindow, "Fast window", kFastWindowSpec);
    fastWindow->setUnit("s");

    auto* instantWindow = addControl<VectorHSlider>(context, CRect(340, 38, 524, 154));
    showValueOf(instantWindow, "Instant window (CC values)", kInstantWindowSpec);

    // The bottom edge, 194, equals kBaseHeight, so a taller footer needs a taller editor.
    VectorLabel* footer = addLabel(context, CRect(16, 180, 524, 194));
    footer->setText(kFooterText);
    footer->setTone(1);
    footer->setAlignment(1);
    footer->setFontSize(10);

    // Each control must get the same declaration here as in showValueOf above; otherwise its
    // displayed range would belong to another parameter.
    bindControl(context, picker, kTargetCcSpec);
    bindControl(context, ramp, kRampSpec);
    bindControl(context, fastWindow, kFastWindowSpec);
    bindControl(context, instantWindow, kInstantWindowSpec);
}

} // namespace qeb::cc_lissor
