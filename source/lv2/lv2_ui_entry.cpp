// lv2ui_descriptor: the editor's LV2 UI entry with its idle interface, each callback guarded.
#include "lv2/lv2_ports.h"
#include "lv2/lv2_ui.h"

#include "lv2/ui/ui.h"

#include <cstring>

namespace qeb::cc_lissor::lv2
{

namespace
{
// Gives the host a static table of callbacks through which it makes, feeds, idles and destroys one
// editor. The handle the host holds is the Lv2Ui pointer itself: instantiate hands it over,
// portEvent and idle cast it back and forward to the object, and cleanup ends its life.
Lv2Ui* self(LV2UI_Handle ui)
{
    return static_cast<Lv2Ui*>(ui);
}

LV2UI_Handle instantiate(const LV2UI_Descriptor* /*descriptor*/, const char* pluginUri,
                         const char* /*bundle*/, LV2UI_Write_Function write, LV2UI_Controller controller,
                         LV2UI_Widget* widget, const LV2_Feature* const* features)
{
    if (pluginUri == nullptr || std::strcmp(pluginUri, kPluginUri) != 0)
        return nullptr;
    // The host calls through a C interface, which an exception must not cross, so a failed
    // construction becomes the null handle that LV2 reads as no UI.
    try
    {
        return new Lv2Ui(write, controller, features, widget);
    }
    catch (...)
    {
        return nullptr;
    }
}

void cleanup(LV2UI_Handle ui)
{
    delete self(ui);
}

void portEvent(LV2UI_Handle ui, uint32_t port, uint32_t size, uint32_t format, const void* buffer)
{
    self(ui)->portEvent(port, size, format, buffer);
}

int idle(LV2UI_Handle ui)
{
    return self(ui)->idle();
}

const LV2UI_Idle_Interface kIdle = {idle};

const void* extensionData(const char* uri)
{
    if (uri != nullptr && std::strcmp(uri, LV2_UI__idleInterface) == 0)
        return &kIdle;
    return nullptr;
}

const LV2UI_Descriptor kDescriptor = {kUiUri, instantiate, cleanup, portEvent, extensionData};
} // namespace

} // namespace qeb::cc_lissor::lv2

extern "C" __attribute__((visibility("default"))) const LV2UI_Descriptor* lv2ui_descriptor(uint32_t index)
{
    // Hosts count index up from 0 until they get null, so the null at 1 ends the list.
    return index == 0 ? &qeb::cc_lissor::lv2::kDescriptor : nullptr;
}
