// Control binding: the binding of a control to its parameter, the edit path to the host and the poll back.
#include "framework/gui/control_binding.h"

#include "framework/gui/vector_control_base.h"
#include "public.sdk/source/vst/vsteditcontroller.h"
#include "vstgui/lib/ccontrol.h"

namespace kiv::gui
{

namespace
{
// Ties controls to parameters through the control's tag: bindControl stores the parameter id
// there, and the poll and the edit calls read it back through this check. Values travel both ways,
// from controller to control in syncControls and from control to controller and host in
// performControlEdit. A null control or a negative tag counts as unbound and is skipped.
bool boundTag(const VSTGUI::CControl* control, Steinberg::Vst::ParamID& id)
{
    if (control == nullptr || control->getTag() < 0)
        return false;
    id = static_cast<Steinberg::Vst::ParamID>(control->getTag());
    return true;
}
} // namespace

void bindControl(EditorContext& context, VSTGUI::CControl* control, const ParamSpec& declaration)
{
    if (control == nullptr)
        return;
    // The steps go in before the value, so that a quantising control already has its grid when
    // setValue runs.
    const int32_t steps = stepCount(declaration);
    if (steps > 0)
        if (auto* vector = dynamic_cast<VectorControlBase*>(control))
            vector->setStepCount(steps);
    if (context.controller != nullptr)
        control->setValue(static_cast<float>(context.controller->getParamNormalized(declaration.id)));
    // An id above 0x7FFFFFFF would turn negative here and count as unbound.
    control->setTag(static_cast<int32_t>(declaration.id));
}

void syncControls(const std::vector<VSTGUI::CControl*>& controls, Steinberg::Vst::EditController& controller)
{
    for (VSTGUI::CControl* control : controls)
    {
        Steinberg::Vst::ParamID id = 0;
        if (!boundTag(control, id))
            continue;
        // Narrowed to the control's own float type; a parameter at 0.1 as a double would never
        // equal a control holding 0.1f.
        const auto value = static_cast<float>(controller.getParamNormalized(id));
        if (control->isEditing() || control->getValue() == value)
            continue;
        // A vector control quantises: a parameter between two steps would otherwise redraw every tick.
        const float before = control->getValue();
        control->setValue(value);
        // For example, a control at 0.25 that rounds 0.3 back to 0.25 passes the first comparison
        // on each poll but stops here.
        if (control->getValue() == before)
            continue;
        if (auto* vector = dynamic_cast<VectorControlBase*>(control))
            vector->invalidValue();
        else
            control->invalid();
    }
}

void beginControlEdit(Steinberg::Vst::EditController& controller, VSTGUI::CControl* control)
{
    Steinberg::Vst::ParamID id = 0;
    if (boundTag(control, id))
        controller.beginEdit(id);
}

void performControlEdit(Steinberg::Vst::EditController& controller, VSTGUI::CControl* control)
{
    Steinberg::Vst::ParamID id = 0;
    if (!boundTag(control, id))
        return;
    const double value = static_cast<double>(control->getValue());
    controller.setParamNormalized(id, value);
    controller.performEdit(id, value);
}

// The tag must still be the one beginControlEdit saw, or the host gets the two calls for different
// parameters.
void endControlEdit(Steinberg::Vst::EditController& controller, VSTGUI::CControl* control)
{
    Steinberg::Vst::ParamID id = 0;
    if (boundTag(control, id))
        controller.endEdit(id);
}

} // namespace kiv::gui
