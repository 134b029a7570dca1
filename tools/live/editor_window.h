// EditorWindow: the plug-in's editor in a top-level X11 window of its own, on the host's run loop.
#pragma once

#include "hosting/host_object.h"
#include "hosting/run_loop.h"
#include "window_host/linux/parent_window.h"

#include "pluginterfaces/base/smartpointer.h"
#include "pluginterfaces/gui/iplugview.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <chrono>
#include <memory>
#include <string>

namespace kiv::live
{

// The view's frame: a resize request (the scale menu) resizes the window; the loop's interfaces are the
// run loop's.
class WindowFrame : public host::HostOwned<Steinberg::IPlugFrame>
{
public:
    WindowFrame(x11host::RunLoop& loop, const x11host::ParentWindow*& window) : loop(loop), window(window) {}
    Steinberg::tresult PLUGIN_API resizeView(Steinberg::IPlugView* view,
                                             Steinberg::ViewRect* newSize) override;
    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override;

private:
    x11host::RunLoop& loop;
    const x11host::ParentWindow*& window;
};

// Watches the window's own connection for the window manager's close request.
class CloseWatcher : public host::HostOwned<Steinberg::Linux::IEventHandler>
{
public:
    explicit CloseWatcher(const x11host::ParentWindow& window);
    void PLUGIN_API onFDIsSet(Steinberg::Linux::FileDescriptor fd) override;
    bool closed() const { return asked; }

private:
    const x11host::ParentWindow& window;
    uint32_t protocols = 0;
    uint32_t deleteWindow = 0;
    bool asked = false;
};

// Made and stepped on one thread (the main one); the view is removed and released before the window goes.
class EditorWindow
{
public:
    EditorWindow(Steinberg::Vst::IEditController* controller, const std::string& title);
    ~EditorWindow();
    EditorWindow(const EditorWindow&) = delete;
    EditorWindow& operator=(const EditorWindow&) = delete;

    bool ok() const { return failure.empty(); }
    const std::string& error() const { return failure; }
    xcb_window_t window() const { return parent ? parent->id() : xcb_window_t{XCB_WINDOW_NONE}; }
    bool closed() const { return watcher && watcher->closed(); }
    // One turn of the run loop: the editor's connection, its poll timer, the close request.
    void step(std::chrono::milliseconds maxWait) { loop.step(maxWait); }

private:
    x11host::RunLoop loop;
    const x11host::ParentWindow* shown = nullptr;
    WindowFrame frame{loop, shown};
    std::unique_ptr<x11host::ParentWindow> parent;
    std::unique_ptr<CloseWatcher> watcher;
    Steinberg::IPtr<Steinberg::IPlugView> view;
    bool attached = false;
    std::string failure;
};

} // namespace kiv::live
