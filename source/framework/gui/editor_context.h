// EditorContext: what the plug-in view hands the product's content hook while it builds the editor.
#pragma once

#include <vector>

namespace VSTGUI
{
class CControl;
class CFrame;
class IControlListener;
} // namespace VSTGUI

namespace Steinberg::Vst
{
class EditController;
}

namespace kiv::gui
{

struct EditorContext
{
    // The new frame; the content adds its views to it.
    VSTGUI::CFrame* frame{nullptr};
    // The view itself: every parameter control reports to it.
    VSTGUI::IControlListener* listener{nullptr};
    // The view's bound controls; every parameter control is appended here, labels are not.
    std::vector<VSTGUI::CControl*>* controls{nullptr};
    // Source of the initial values.
    Steinberg::Vst::EditController* controller{nullptr};
};

} // namespace kiv::gui
