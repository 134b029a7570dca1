// Control binding: parameter controls carry the parameter's id as tag and its normalised value as value.
#pragma once

#include "framework/gui/editor_context.h"
#include "framework/param_spec.h"

#include <vector>

namespace VSTGUI
{
class CControl;
}

namespace Steinberg::Vst
{
class EditController;
}

namespace kiv::gui
{

// Period of the poll that pulls parameter values into the controls.
inline constexpr uint32_t kControlSyncPeriodMs = 33;

// Gives a vector control the declaration's step count, sets the value from the controller, then the tag.
void bindControl(EditorContext& context, VSTGUI::CControl* control, const ParamSpec& declaration);

// The poll: every control not in an edit gesture takes its parameter's value; only a change redraws.
void syncControls(const std::vector<VSTGUI::CControl*>& controls, Steinberg::Vst::EditController& controller);

// The edit path to the host, keyed by the control's tag; unbound controls (negative tags) send nothing.
void beginControlEdit(Steinberg::Vst::EditController& controller, VSTGUI::CControl* control);
// The controller's own value first, so that the next poll finds control and parameter equal; then the host.
void performControlEdit(Steinberg::Vst::EditController& controller, VSTGUI::CControl* control);
void endControlEdit(Steinberg::Vst::EditController& controller, VSTGUI::CControl* control);

} // namespace kiv::gui
