// kiv::ControllerBaseT<T>: the layer between the controller base and a product controller T; makes T's
// editor.
#pragma once

#include "framework/controller/controller_base.h"
#include "framework/entry_guard.h"
#include "pluginterfaces/gui/iplugview.h"

#include <cstring>

namespace kiv
{

// A product controller names its editor class as `Editor`, constructed with the controller.
template <typename T>
concept HasEditor = requires
{
    typename T::Editor;
};

template <typename T> class ControllerBaseT : public ControllerBase
{
public:
    // The editor for the view type "editor" exactly; null for any other name, or while T has no editor.
    Steinberg::IPlugView* PLUGIN_API createView(Steinberg::FIDString name) override
    {
        if (name == nullptr || std::strcmp(name, Steinberg::Vst::ViewType::kEditor) != 0)
            return nullptr;
        if constexpr (HasEditor<T>)
        {
            return createOrNull(
                [this]() -> Steinberg::IPlugView*
                {
                    // The module's toolkit is running before the editor is made (a no-op after the module's
                    // start).
                    if constexpr (requires { T::Editor::prepareToolkit(); })
                        T::Editor::prepareToolkit();
                    return new typename T::Editor(static_cast<T*>(this));
                });
        }
        return nullptr;
    }
};

} // namespace kiv
