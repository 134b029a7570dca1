// Win32::Frame: a frame's child window inside the host's HWND, painted with Direct2D on WM_PAINT and run by
// the window's own messages and timers.
#pragma once

#include "../../../events.h"
#include "../../../platform/click_counter.h"
#include "../../../platform/iplatformframe.h"
#include "dc_render_target.h"
#include "window_timer_scheduler.h"

#include <windows.h>

#include <array>
#include <memory>

namespace VSTGUI::Win32
{

/** The window is WS_CHILD of the host's window, of the module's own class (frame_window_class.h). */
class Frame : public IPlatformFrame
{
public:
    /** Null when the parent is no window or the system refuses the class or the window; the config is not
        used (a window needs nothing besides its parent). */
    static std::unique_ptr<IPlatformFrame> create(IPlatformFrameCallback* callback, const CRect& pixelSize,
                                                  void* parent, IPlatformFrameConfig* config);
    ~Frame() noexcept override;

    PlatformType getPlatformType() const override { return PlatformType::kHWND; }
    bool invalidRect(const CRect& rect) override;
    bool setSize(const CRect& newPixelSize) override;
    bool getSize(CRect& pixelSize) const override;
    bool getGlobalPosition(CPoint& position) const override;
    bool getCurrentMousePosition(CPoint& mousePosition) const override;
    void* getPlatformRepresentation() const override { return window; }
    bool updateNow() override;
    void onFrameClosed() override;
    ITimerScheduler* getTimerScheduler() override;

    /** The class's window procedure. */
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    explicit Frame(IPlatformFrameCallback* callback) : callback(callback) {}
    bool openWindow(HWND parent, const CRect& pixelSize);
    void close();
    /** The window went without close (its parent was destroyed): nothing may touch it any more. */
    void windowDestroyed();

    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void paint();
    void handleButton(MouseButton button, bool press, WPARAM wParam, LPARAM lParam);
    void handleMove(WPARAM wParam, LPARAM lParam);
    void handleLeave();
    bool handleWheel(bool horizontal, WPARAM wParam, LPARAM lParam);
    bool handleKey(bool press, bool withAlt, WPARAM wParam, LPARAM lParam);
    void handleCaptureLost(HWND newOwner);

    bool pointerInClient() const;
    void sendExit();
    void releaseCapture();

    IPlatformFrameCallback* callback;
    HWND window{nullptr};
    CRect size;
    WindowTimerScheduler timers;
    DcRenderTarget renderTarget;
    // Set to false when the frame goes; message code holding a copy stops touching the frame.
    std::shared_ptr<bool> alive{std::make_shared<bool>(true)};

    bool capturing{false};
    bool releasingCapture{false};
    bool pointerInside{false};
    CPoint lastMove{-1., -1.};
    MouseEventButtonState lastMoveButtons;
    ClickCounter clicks;
    // The character each held key typed when pressed, for its release.
    std::array<char32_t, 256> keyCharacters{};
};

} // namespace VSTGUI::Win32
