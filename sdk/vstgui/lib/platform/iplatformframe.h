// IPlatformFrame: the window (or image) a frame lives in, and IPlatformFrameCallback, the frame's side of it.
#pragma once

#include "../crect.h"
#include "platformtype.h"

#include <memory>

namespace VSTGUI
{

class CDrawContext;
class ITimerScheduler;
struct Event;

/** Configuration a caller may hand to CFrame::open for its platform; platforms define subclasses. */
class IPlatformFrameConfig
{
public:
    virtual ~IPlatformFrameConfig() noexcept = default;
};

/** Implemented by the frame; the platform calls it. Rectangles and positions are in frame pixels. */
class IPlatformFrameCallback
{
public:
    virtual ~IPlatformFrameCallback() noexcept = default;
    /** Draws the area into a context whose user coordinates are frame pixels. */
    virtual void platformDrawRect(CDrawContext* context, const CRect& rect) = 0;
    /** Mouse, wheel and keyboard events; mouse positions in frame pixels. */
    virtual void platformOnEvent(Event& event) = 0;
    virtual void platformOnActivate(bool /*state*/) {}
    /** The platform changed the frame's size on its own, e.g. after a parent resize. */
    virtual void platformOnSizeChanged(const CRect& /*newPixelSize*/) {}
    /** The system asks another scale of the window (on Windows its DPI over 96 changed). */
    virtual void platformScaleFactorChanged(double /*newScaleFactor*/) {}
};

/** The platform half of a frame; owned by the frame. */
class IPlatformFrame
{
public:
    virtual ~IPlatformFrame() noexcept = default;

    virtual PlatformType getPlatformType() const = 0;
    /** Marks an area (in frame pixels) for redraw; the platform later calls platformDrawRect. */
    virtual bool invalidRect(const CRect& rect) = 0;
    virtual bool setSize(const CRect& newPixelSize) = 0;
    virtual bool getSize(CRect& pixelSize) const = 0;
    /** The frame's top-left corner on the screen. */
    virtual bool getGlobalPosition(CPoint& position) const = 0;
    virtual bool getCurrentMousePosition(CPoint& /*mousePosition*/) const { return false; }
    /** The native handle (a window id), null when there is none. */
    virtual void* getPlatformRepresentation() const { return nullptr; }
    /** Draws what is marked for redraw now, where the platform can; returns false when it cannot. */
    virtual bool updateNow() { return false; }
    /** Called by the frame before it closes. */
    virtual void onFrameClosed() {}
    /** The loop that runs this frame's timers (see FrameTimerScope); null when the platform has none. */
    virtual ITimerScheduler* getTimerScheduler() { return nullptr; }
};

} // namespace VSTGUI
