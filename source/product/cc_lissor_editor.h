// qeb::cc_lissor::CcLissorEditor: CC Lissor's editor, one row of controls under a title and above a footer.
#pragma once

#include "framework/gui/plugin_view.h"
#include "product/cc_lissor_controller.h"

namespace qeb::cc_lissor
{

class CcLissorEditor : public kiv::gui::PluginView<CcLissorController>
{
public:
    static constexpr Steinberg::int32 kBaseWidth = 540;
    static constexpr Steinberg::int32 kBaseHeight = 194;

    explicit CcLissorEditor(CcLissorController* controller) : PluginView(controller, kBaseWidth, kBaseHeight)
    {
    }

protected:
    void createContent(kiv::gui::EditorContext& context) override;
};

} // namespace qeb::cc_lissor
