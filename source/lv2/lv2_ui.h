// Lv2Ui: the plug-in's editor as an LV2 X11 UI, over a controller of its own that the host's ports feed.
#pragma once

#include "lv2/lv2_toolkit_use.h"

#include "hosting/host_application.h"
#include "hosting/host_object.h"
#include "hosting/run_loop.h"

#include "lv2/ui/ui.h"
#include "pluginterfaces/base/smartpointer.h"
#include "pluginterfaces/gui/iplugview.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

namespace qeb::cc_lissor::lv2
{

class Lv2Plugin;

// The editor's timers and X11 events run from the host's idle calls (the run loop is stepped without
// waiting); knob edits go to the host's write function with touch gestures around them; control port
// events set the controller's values, which the editor shows.
class Lv2Ui
{
public:
    // Throws std::runtime_error when the host gives no parent window or the editor does not open.
    Lv2Ui(LV2UI_Write_Function write, LV2UI_Controller controller, const LV2_Feature* const* features,
          LV2UI_Widget* widget);
    ~Lv2Ui();
    Lv2Ui(const Lv2Ui&) = delete;
    Lv2Ui& operator=(const Lv2Ui&) = delete;

    void portEvent(uint32_t port, uint32_t size, uint32_t format, const void* buffer) noexcept;
    // One turn of the editor's run loop; never waits.
    int idle() noexcept;

private:
    // The editor's frame: size requests go to the host's ui:resize, the run loop is ours.
    class Frame : public kiv::host::HostOwned<Steinberg::IPlugFrame>
    {
    public:
        explicit Frame(Lv2Ui& owner) : owner(owner) {}
        Steinberg::tresult PLUGIN_API resizeView(Steinberg::IPlugView* view,
                                                 Steinberg::ViewRect* size) override;
        Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override;

    private:
        Lv2Ui& owner;
    };

    // The controller's component handler: edits become port writes between touches.
    class EditSender : public kiv::host::HostOwned<Steinberg::Vst::IComponentHandler>
    {
    public:
        explicit EditSender(Lv2Ui& owner) : owner(owner) {}
        Steinberg::tresult PLUGIN_API beginEdit(Steinberg::Vst::ParamID id) override;
        Steinberg::tresult PLUGIN_API performEdit(Steinberg::Vst::ParamID id,
                                                  Steinberg::Vst::ParamValue value) override;
        Steinberg::tresult PLUGIN_API endEdit(Steinberg::Vst::ParamID id) override;
        Steinberg::tresult PLUGIN_API restartComponent(Steinberg::int32) override
        {
            return Steinberg::kResultOk;
        }

    private:
        Steinberg::tresult touch(Steinberg::Vst::ParamID id, bool grabbed);
        Lv2Ui& owner;
    };

    void close() noexcept;
    // The editor's state (its scale) into the plug-in instance, when the host gave access to it.
    void keepEditorState() noexcept;

    ToolkitUse toolkit;
    LV2UI_Write_Function write;
    LV2UI_Controller hostController;
    const LV2UI_Resize* resize = nullptr;
    const LV2UI_Touch* touch = nullptr;
    Lv2Plugin* instance = nullptr; // through instance-access, when the host offers it
    kiv::host::HostApplication host;
    kiv::x11host::RunLoop loop;
    Frame frame{*this};
    EditSender sender{*this};
    Steinberg::IPtr<Steinberg::Vst::IEditController> controller;
    Steinberg::IPtr<Steinberg::IPlugView> view;
    bool initialized = false;
    bool attached = false;
};

} // namespace qeb::cc_lissor::lv2
