// kiv::gui::PluginView<T>: the editor window over a VSTGUI frame, sized by the host's and the user's scales.
#pragma once

#include "framework/controller/ui_scale.h"
#include "framework/entry_guard.h"
#include "framework/gui/control_binding.h"
#include "framework/gui/editor_context.h"
#include "framework/gui/editor_platform.h"
#include "framework/gui/hamburger_button.h"
#include "framework/gui/module_handle.h"
#include "framework/gui/scale_menu.h"
#include "framework/gui/vector_view_base.h"
#include "framework/gui/view_size.h"
#include "pluginterfaces/gui/iplugview.h"
#include "pluginterfaces/gui/iplugviewcontentscalesupport.h"
#include "public.sdk/source/vst/vsteditcontroller.h"
#include "vstgui/lib/cframe.h"
#include "vstgui/lib/coptionmenu.h"
#include "vstgui/lib/cvstguitimer.h"
#include "vstgui/lib/icontrollistener.h"
#include "vstgui/lib/iscalefactorchangedlistener.h"
#include "vstgui/lib/platform/frame_timer_scope.h"
#include "vstgui/lib/vstguieditorinterface.h"

#include <vector>

namespace kiv::gui
{

// T is an EditController of the SDK with the double uiScale (read and written) of kiv::ControllerBase.
template <typename T>
class PluginView : public Steinberg::Vst::EditorView,
                   public VSTGUI::VSTGUIEditorInterface,
                   public VSTGUI::IControlListener,
                   public Steinberg::IPlugViewContentScaleSupport
{
public:
    using tresult = Steinberg::tresult;
    using int32 = Steinberg::int32;

    // The menu button's listener: any activation opens the scale menu.
    class ScaleMenuListener : public VSTGUI::IControlListener
    {
    public:
        explicit ScaleMenuListener(PluginView* owner) : owner(owner) {}
        void valueChanged(VSTGUI::CControl* /*control*/) override { owner->openScaleMenu(); }

    private:
        PluginView* owner;
    };

    // The frame's listener for the scale the system asks of the window (its monitor's DPI on Windows).
    class SystemScaleListener : public VSTGUI::IScaleFactorChangedListener
    {
    public:
        explicit SystemScaleListener(PluginView* owner) : owner(owner) {}
        void onScaleFactorChanged(VSTGUI::CFrame* /*frame*/, double newScaleFactor) override
        {
            owner->systemScaleChanged(newScaleFactor);
        }

    private:
        PluginView* owner;
    };

    // The menu button: 18 × 18, 12 from the right edge and 6 from the top.
    static constexpr double kMenuButtonSize = 18.0;
    static constexpr double kMenuButtonRightMargin = 12.0;
    static constexpr double kMenuButtonTop = 6.0;
    // The menu's top-left corner lies this far below the button's bottom-left corner.
    static constexpr double kMenuGap = 2.0;
    // One-shot delay of the host notification after a content scale change.
    static constexpr uint32_t kResizeDelayMs = 1;

    PluginView(T* controller, int32 baseWidth, int32 baseHeight)
        : EditorView(controller), productController(controller), baseWidth(baseWidth), baseHeight(baseHeight),
          scaleMenuListener(this), systemScaleListener(this)
    {
        if (productController != nullptr)
            userScale = snapUiScale(productController->uiScale());
        setRect(pixelRect(baseWidth, baseHeight, effectiveScale()));
    }

    ~PluginView() override
    {
        stopTimer(syncTimer);
        stopTimer(resizeTimer);
        controls.clear();
        // A host that releases the view without removing it first must not leave a frame whose views call
        // back into this object.
        closeFrame();
    }

    // The module's toolkit start, which the controller's view factory runs before it makes the editor.
    static void prepareToolkit() { VectorViewBase::initialiseToolkit(moduleHandle()); }

    // IPlugView
    tresult PLUGIN_API isPlatformTypeSupported(Steinberg::FIDString type) override
    {
        return isEditorPlatformType(type) ? Steinberg::kResultTrue : Steinberg::kResultFalse;
    }

    tresult PLUGIN_API attached(void* parent, Steinberg::FIDString type) override
    {
        return guardEntry([&] { return attachFrame(parent, type); }, [&] { abandonAttach(); });
    }

    tresult PLUGIN_API removed() override
    {
        return guardEntry(
            [&]
            {
                stopTimer(syncTimer);
                stopTimer(resizeTimer);
                controls.clear();
                menuButton = nullptr;
                closeFrame();
                return CPluginView::removed();
            });
    }

    // The size follows the two scale factors only.
    tresult PLUGIN_API canResize() override { return Steinberg::kResultFalse; }

    // IPlugViewContentScaleSupport
    tresult PLUGIN_API setContentScaleFactor(ScaleFactor factor) override
    {
        if (!(factor > 0.0f) || !(factor < 1000000.0f))
            return Steinberg::kResultFalse;
        // From now on the host's factor is the one, whatever the system asks of the window.
        hostScaleGiven = true;
        const auto widened = static_cast<double>(factor);
        if (widened == hostScale)
            return Steinberg::kResultOk;
        return guardEntry(
            [&]
            {
                hostScale = widened;
                // Not from inside the host's own call: the host hears of the size a moment later.
                applySize(false);
                requestResizeLater();
                return Steinberg::kResultOk;
            });
    }

    // IControlListener: the bound controls' edits go through the controller to the host.
    void valueChanged(VSTGUI::CControl* control) override
    {
        if (productController != nullptr)
            performControlEdit(*productController, control);
    }
    void controlBeginEdit(VSTGUI::CControl* control) override
    {
        if (productController != nullptr)
            beginControlEdit(*productController, control);
    }
    void controlEndEdit(VSTGUI::CControl* control) override
    {
        if (productController != nullptr)
            endControlEdit(*productController, control);
    }

    tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override
    {
        QUERY_INTERFACE(iid, obj, Steinberg::IPlugViewContentScaleSupport::iid,
                        Steinberg::IPlugViewContentScaleSupport)
        QUERY_INTERFACE(iid, obj, Steinberg::IPlugView::iid, Steinberg::IPlugView)
        return FObject::queryInterface(iid, obj);
    }
    REFCOUNT_METHODS(EditorView)

    double getUserScale() const { return userScale; }
    double getHostScale() const { return hostScale; }
    double effectiveScale() const { return hostScale * userScale; }
    int32 getBaseWidth() const { return baseWidth; }
    int32 getBaseHeight() const { return baseHeight; }
    HamburgerButton* getMenuButton() const { return menuButton; }
    const std::vector<VSTGUI::CControl*>& getControls() const { return controls; }
    bool isSyncRunning() const { return syncTimer && syncTimer->isRunning(); }
    bool isResizePending() const { return static_cast<bool>(resizeTimer); }

protected:
    // The product builds its views into context.frame here.
    virtual void createContent(EditorContext& context) = 0;
    // Called at the end of every successful attach.
    virtual void afterAttached() {}

    T* getProductController() const { return productController; }

private:
    tresult attachFrame(void* parent, Steinberg::FIDString type)
    {
        if (isPlatformTypeSupported(type) != Steinberg::kResultTrue || frame != nullptr)
            return Steinberg::kResultFalse;
        // Without the host's run loop the frame could neither draw nor hear events.
        if (!hostCanRunEditor(plugFrame))
            return Steinberg::kResultFalse;

        frame = new VSTGUI::CFrame(VSTGUI::CRect(0, 0, baseWidth, baseHeight), this);
        VectorViewBase::applyFrameStyle(frame);

        controls.clear();
        EditorContext context{frame, this, &controls, productController};
        createContent(context);

        const VSTGUI::CRect buttonRect(baseWidth - kMenuButtonRightMargin - kMenuButtonSize, kMenuButtonTop,
                                       baseWidth - kMenuButtonRightMargin, kMenuButtonTop + kMenuButtonSize);
        menuButton = new HamburgerButton(buttonRect, &scaleMenuListener, -1);
        frame->addView(menuButton);

        // A project may have brought another scale since the view was made: the host hears of it at once.
        const double stored =
            productController != nullptr ? snapUiScale(productController->uiScale()) : userScale;
        bool changed = stored != userScale;
        userScale = stored;
        // Until the host gives its factor, the editor takes the one the system asks of the parent's windows.
        if (!hostScaleGiven)
        {
            const double system = systemContentScale(parent);
            changed = changed || system != hostScale;
            hostScale = system;
        }
        applySize(changed);

        if (!openEditorFrame(*frame, parent, plugFrame))
        {
            abandonAttach();
            return Steinberg::kResultFalse;
        }
        frame->registerScaleFactorChangedListener(&systemScaleListener);
        // The window's own scale, which its platform told the frame at its creation, is the one the system
        // asks of the editor (the parent's may differ where a host hosts windows of mixed DPI awareness).
        systemScaleChanged(frame->getScaleFactor());
        // This view's timers run on its own window's loop, never on another editor's that opened later.
        const VSTGUI::FrameTimerScope ownLoop(frame);
        // A request made while detached moves to the loop of the window that now exists.
        if (resizeTimer)
        {
            resizeTimer->stop();
            resizeTimer->start();
        }
        syncTimer = VSTGUI::makeOwned<VSTGUI::CVSTGUITimer>(
            [this](VSTGUI::CVSTGUITimer*)
            {
                if (productController != nullptr)
                    syncControls(controls, *productController);
            },
            kControlSyncPeriodMs, true);

        const tresult result = CPluginView::attached(parent, type);
        afterAttached();
        return result;
    }

    // Nothing of a failed attempt stays: no frame, no menu button, no bindings, no timer.
    void abandonAttach()
    {
        stopTimer(syncTimer);
        controls.clear();
        menuButton = nullptr;
        closeFrame();
    }

    void closeFrame()
    {
        if (frame == nullptr)
            return;
        VSTGUI::CFrame* closing = frame;
        frame = nullptr;
        closing->unregisterScaleFactorChangedListener(&systemScaleListener);
        closing->close();
    }

    static void stopTimer(VSTGUI::SharedPointer<VSTGUI::CVSTGUITimer>& timer)
    {
        if (!timer)
            return;
        timer->stop();
        timer = nullptr;
    }

    void applySize(bool notifyHost)
    {
        const double effective = effectiveScale();
        Steinberg::ViewRect pixels = pixelRect(baseWidth, baseHeight, effective);
        if (frame != nullptr)
        {
            if (frame->getZoom() != effective)
                frame->setZoom(effective);
            frame->setSize(pixels.getWidth(), pixels.getHeight());
        }
        setRect(pixels);
        if (notifyHost && plugFrame != nullptr)
        {
            stopTimer(resizeTimer);
            plugFrame->resizeView(this, &pixels);
        }
    }

    void requestResizeLater()
    {
        stopTimer(resizeTimer);
        if (plugFrame == nullptr)
            return;
        // Host calls arrive outside this view's events: the timer must still join this view's loop. While
        // detached there is no loop of its own yet, so it waits unstarted until attaching starts it.
        const VSTGUI::FrameTimerScope ownLoop(frame);
        resizeTimer = VSTGUI::makeOwned<VSTGUI::CVSTGUITimer>(
            [this](VSTGUI::CVSTGUITimer*)
            {
                stopTimer(resizeTimer);
                if (frame == nullptr || plugFrame == nullptr)
                    return;
                Steinberg::ViewRect pixels = pixelRect(baseWidth, baseHeight, effectiveScale());
                plugFrame->resizeView(this, &pixels);
            },
            kResizeDelayMs, frame != nullptr);
    }

    // The window's monitor changed its DPI, or the window went to another: the host hears of the new size at
    // once (this runs in the window's own event, not inside a host call). A host's factor always wins.
    void systemScaleChanged(double scale)
    {
        if (hostScaleGiven || frame == nullptr || !(scale > 0.0) || scale == hostScale)
            return;
        hostScale = scale;
        applySize(true);
    }

    void openScaleMenu()
    {
        if (frame == nullptr || menuButton == nullptr)
            return;
        auto menu = VSTGUI::makeOwned<VSTGUI::COptionMenu>();
        fillScaleMenu(*menu, userScale, hostScale);
        const VSTGUI::CRect button = menuButton->getViewSize();
        const VSTGUI::CPoint where(button.left, button.bottom + kMenuGap);
        menu->popup(frame, where,
                    [this](VSTGUI::COptionMenu* shown) { scaleChosen(shown->getLastResult()); });
    }

    void scaleChosen(int32 index)
    {
        const auto choice = scaleForMenuEntry(index);
        if (!choice || *choice == userScale)
            return;
        userScale = *choice;
        if (productController != nullptr)
            productController->setUiScale(*choice);
        applySize(true);
    }

    T* productController;
    int32 baseWidth;
    int32 baseHeight;
    double userScale{kDefaultUiScale};
    double hostScale{1.0};
    ScaleMenuListener scaleMenuListener;
    SystemScaleListener systemScaleListener;
    bool hostScaleGiven{false};
    HamburgerButton* menuButton{nullptr};
    VSTGUI::SharedPointer<VSTGUI::CVSTGUITimer> syncTimer;
    VSTGUI::SharedPointer<VSTGUI::CVSTGUITimer> resizeTimer;
    std::vector<VSTGUI::CControl*> controls;
};

} // namespace kiv::gui
