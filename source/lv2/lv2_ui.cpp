// Lv2Ui: the editor in the host's parent window, its size, its edits and the host's port values.
#include "lv2/lv2_ui.h"

#include "lv2/lv2_plugin.h"
#include "lv2/lv2_ports.h"
#include "module/factory_data.h"

#include "hosting/memory_stream.h"

#include "lv2/instance-access/instance-access.h"

#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace qeb::cc_lissor::lv2
{

using namespace Steinberg;

namespace
{
// Opens a VST 3 editor inside an X11 window the host supplies and translates between the two
// plug-in standards. The constructor starts a separate controller, gives it any saved editor state
// and attaches its view. Host port values then enter through portEvent as plain floats and reach
// the controller normalised, while knob edits take the opposite path through EditSender. Timers
// and window events advance only when idle is called. Frame passes size requests to the host and
// lends the view the run loop.
constexpr const char* kPlatform = "X11EmbedWindowID";

const void* feature(const LV2_Feature* const* features, const char* uri)
{
    for (const LV2_Feature* const* f = features; f != nullptr && *f != nullptr; ++f)
        if (std::strcmp((*f)->URI, uri) == 0)
            return (*f)->data;
    return nullptr;
}

// The window the editor made inside the parent: the parent's topmost child.
uintptr_t editorWindowIn(uintptr_t parent)
{
    // A connection of its own to the default display, used for this one query. Even a failed one
    // is an object that has to be disconnected.
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    uintptr_t child = 0;
    if (xcb_connection_has_error(connection) == 0)
    {
        auto* tree = xcb_query_tree_reply(
            connection, xcb_query_tree(connection, static_cast<xcb_window_t>(parent)), nullptr);
        if (tree != nullptr)
        {
            const int count = xcb_query_tree_children_length(tree);
            // X lists children from bottom to top, so with three children the topmost is at index
            // 2.
            if (count > 0)
                child = xcb_query_tree_children(tree)[count - 1];
            // The child array lies inside the reply, so it is read before the reply is freed.
            std::free(tree);
        }
    }
    xcb_disconnect(connection);
    return child;
}

// Sets index only when the parameter has a port. Port 4, for example, gives table entry 4 - 2 = 2.
const ControlPort* portFor(Vst::ParamID id, uint32_t& index)
{
    const auto port = portOfParameter(id);
    if (!port)
        return nullptr;
    index = *port;
    return &controlPort(*port - kFirstControlPort);
}
} // namespace

Lv2Ui::Lv2Ui(LV2UI_Write_Function write, LV2UI_Controller controller, const LV2_Feature* const* features,
             LV2UI_Widget* widget)
    : write(write), hostController(controller)
{
    const void* parent = feature(features, LV2_UI__parent);
    resize = static_cast<const LV2UI_Resize*>(feature(features, LV2_UI__resize));
    touch = static_cast<const LV2UI_Touch*>(feature(features, LV2_UI__touch));
    // The plug-in of this very module, so the handle is an Lv2Plugin.
    instance = static_cast<Lv2Plugin*>(const_cast<void*>(feature(features, LV2_INSTANCE_ACCESS_URI)));
    if (parent == nullptr || widget == nullptr)
        throw std::runtime_error("the host gives no parent window");

    FUnknown* made = FactoryData::createController(nullptr);
    if (made == nullptr)
        throw std::runtime_error("no controller");
    void* edit = nullptr;
    made->queryInterface(Vst::IEditController::iid, &edit);
    // The query took a reference of its own, so the first one can go; owned() below adopts the
    // second without adding another.
    made->release();
    if (edit == nullptr)
        throw std::runtime_error("no edit controller");
    this->controller = owned(static_cast<Vst::IEditController*>(edit));
    if (this->controller->initialize(&host) != kResultOk)
        throw std::runtime_error("the controller did not start");
    initialized = true;
    // Handler and saved state are set before the view is created, so the editor opens with both in
    // place.
    this->controller->setComponentHandler(&sender);
    // The scale the editor had when the session was saved; a chunk the controller refuses leaves 100 %.
    if (instance != nullptr)
        if (std::vector<uint8_t> saved = instance->editorState(); !saved.empty())
        {
            kiv::host::MemoryStream stream(std::move(saved));
            this->controller->setState(&stream);
        }

    view = owned(this->controller->createView(Vst::ViewType::kEditor));
    if (!view || view->isPlatformTypeSupported(kPlatform) != kResultTrue ||
        view->setFrame(&frame) != kResultOk ||
        view->attached(const_cast<void*>(parent), kPlatform) != kResultOk)
    {
        // The destructor does not run when a constructor throws, so the started controller and a
        // half-opened view are taken down here.
        close();
        throw std::runtime_error("the editor did not open");
    }
    attached = true;
    *widget = reinterpret_cast<LV2UI_Widget>(editorWindowIn(reinterpret_cast<uintptr_t>(parent)));
    ViewRect size;
    if (resize != nullptr && view->getSize(&size) == kResultOk)
        resize->ui_resize(resize->handle, size.getWidth(), size.getHeight());
}

Lv2Ui::~Lv2Ui()
{
    close();
}

// Undoes the constructor in reverse: the view leaves the window and drops its frame before the
// controller is terminated. The two flags limit removed() and terminate() to steps that succeeded,
// and clearing everything makes a second call harmless.
void Lv2Ui::close() noexcept
{
    try
    {
        if (view)
        {
            if (attached)
                view->removed();
            view->setFrame(nullptr);
            view = nullptr;
        }
        attached = false;
        if (controller)
        {
            controller->setComponentHandler(nullptr);
            if (initialized)
                controller->terminate();
            controller = nullptr;
        }
        initialized = false;
    }
    catch (...)
    {
    }
}

void Lv2Ui::portEvent(uint32_t port, uint32_t size, uint32_t format, const void* buffer) noexcept
{
    // Format 0 is LV2's plain float protocol; other formats are ignored.
    if (format != 0 || size != sizeof(float) || buffer == nullptr || !controller)
        return;
    // Ports 0 and 1 carry MIDI, so only 2 to 5 pass.
    if (port < kFirstControlPort || port >= kPortCount)
        return;
    const kiv::ParamSpec& param = *controlPort(port - kFirstControlPort).param;
    try
    {
        controller->setParamNormalized(param.id,
                                       normalizedOfPlain(param, *static_cast<const float*>(buffer)));
    }
    catch (...)
    {
    }
}

int Lv2Ui::idle() noexcept
{
    try
    {
        loop.step(std::chrono::milliseconds(0));
    }
    catch (...)
    {
    }
    // Zero tells the host that the UI is still open, even after a step that threw.
    return 0;
}

tresult PLUGIN_API Lv2Ui::Frame::resizeView(IPlugView* view, ViewRect* size)
{
    if (view == nullptr || size == nullptr)
        return kInvalidArgument;
    // ui_resize returns 0 on success. A refusal leaves the view and the stored state as they were;
    // without the resize feature the view is resized directly.
    if (owner.resize != nullptr &&
        owner.resize->ui_resize(owner.resize->handle, size->getWidth(), size->getHeight()) != 0)
        return kResultFalse;
    // A new size is a new scale: the plug-in keeps it for the session.
    owner.keepEditorState();
    return view->onSize(size);
}

void Lv2Ui::keepEditorState() noexcept
{
    // Without access to the instance there is nowhere to keep the state, so it is not saved.
    if (instance == nullptr || !controller)
        return;
    try
    {
        kiv::host::MemoryStream stream;
        if (controller->getState(&stream) == kResultOk)
            instance->setEditorState(stream.copyBytes());
    }
    catch (...)
    {
    }
}

tresult PLUGIN_API Lv2Ui::Frame::queryInterface(const TUID iid, void** obj)
{
    if (HostOwned::queryInterface(iid, obj) == kResultOk)
        return kResultOk;
    // A VST 3 view on Linux asks its frame for the run loop, which is how its timers and file
    // descriptors get to the loop that idle steps.
    if (obj != nullptr && FUnknownPrivate::iidEqual(iid, Linux::IRunLoop::iid))
        return owner.loop.queryInterface(iid, obj);
    return kNoInterface;
}

tresult Lv2Ui::EditSender::touch(Vst::ParamID id, bool grabbed)
{
    uint32_t index = 0;
    if (portFor(id, index) == nullptr)
        return kResultFalse;
    // The touch feature is optional; without it the gesture still succeeds, and only a parameter
    // without a port fails.
    if (owner.touch != nullptr)
        owner.touch->touch(owner.touch->handle, index, grabbed);
    return kResultOk;
}

tresult PLUGIN_API Lv2Ui::EditSender::beginEdit(Vst::ParamID id)
{
    return touch(id, true);
}

tresult PLUGIN_API Lv2Ui::EditSender::endEdit(Vst::ParamID id)
{
    return touch(id, false);
}

tresult PLUGIN_API Lv2Ui::EditSender::performEdit(Vst::ParamID id, Vst::ParamValue value)
{
    uint32_t index = 0;
    const ControlPort* port = portFor(id, index);
    if (port == nullptr || owner.write == nullptr)
        return kResultFalse;
    // The controller edits normalised values while LV2 control ports hold plain ones, so this is
    // the reverse of the conversion in portEvent.
    const auto plain = static_cast<float>(kiv::plainValue(*port->param, value));
    owner.write(owner.hostController, index, sizeof plain, 0, &plain);
    return kResultOk;
}

} // namespace qeb::cc_lissor::lv2
