// CFrame: the root view of an editor; it owns its platform window, zooms, dispatches events and tracks focus.
#pragma once

#include "cviewcontainer.h"
#include "iscalefactorchangedlistener.h"
#include "platform/iplatformframe.h"
#include "vstguieditorinterface.h"

#include <memory>
#include <vector>

namespace VSTGUI
{

class CFrame : public CViewContainer, public IPlatformFrameCallback
{
public:
    /** size: the base (unzoomed) layout rectangle; the frame starts at zoom 1. */
    CFrame(const CRect& size, VSTGUIEditorInterface* editor);

    /** Opens the frame in a parent window of the given type; false when no platform can. */
    bool open(void* parent, PlatformType type = PlatformType::kDefaultNative,
              IPlatformFrameConfig* config = nullptr);
    /** Removes and releases all views, closes the platform window and releases the creator's reference. */
    void close();
    bool isOpen() const { return platformFrame != nullptr; }

    /** Scales drawing, text included, by the factor; the pixel size follows, the base layout stays. */
    bool setZoom(double zoomFactor);
    double getZoom() const { return zoom; }
    /** Sets the size in pixels (base size × zoom); the child layout is kept in base units. */
    bool setSize(CCoord width, CCoord height);
    /** The base (unzoomed) size. */
    CRect getBaseSize() const;

    VSTGUIEditorInterface* getEditor() const { return editor; }
    IPlatformFrame* getPlatformFrame() const { return platformFrame.get(); }
    bool getPosition(CCoord& x, CCoord& y) const;
    bool updateNow();

    /** The scale the system asks of the frame's window, as the platform last told it; 1 until then. */
    double getScaleFactor() const { return scaleFactor; }
    /** Listeners hear of each change of the scale factor; the frame does not own them. */
    void registerScaleFactorChangedListener(IScaleFactorChangedListener* listener);
    void unregisterScaleFactorChangedListener(IScaleFactorChangedListener* listener);

    void setFocusView(CView* view);
    CView* getFocusView() const { return focusView; }
    void setFocusDrawingEnabled(bool state);
    bool focusDrawingEnabled() const { return focusDrawing; }
    void enableTooltips(bool state, uint32_t delayTimeInMs = 1000);
    bool tooltipsEnabled() const { return tooltips; }
    uint32_t getTooltipDelay() const { return tooltipDelay; }

    /** Passes the begin and end of an edit gesture to the editor. */
    void beginEdit(int32_t index);
    void endEdit(int32_t index);

    /** The views under the pointer (outermost first) as the last move left them. */
    const std::vector<CView*>& getMouseViews() const { return mouseViews; }
    /** The innermost mouse-enabled view at a point in frame (base) coordinates, the frame itself if none. */
    CView* getViewAtFramePoint(const CPoint& where) const;

    // CView / CViewContainer
    void drawRect(CDrawContext* context, const CRect& updateRect) override;
    void invalidRect(const CRect& rect) override;
    void setViewSize(const CRect& rect, bool invalid = true) override;
    CPoint& localToFrame(CPoint& point) const override { return point; }
    CPoint& frameToLocal(CPoint& point) const override { return point; }

    // IPlatformFrameCallback: rectangles and positions in frame pixels.
    void platformDrawRect(CDrawContext* context, const CRect& rect) override;
    void platformOnEvent(Event& event) override;
    void platformOnSizeChanged(const CRect& newPixelSize) override;
    void platformScaleFactorChanged(double newScaleFactor) override;

    /** Called by containers before a view leaves the hierarchy. */
    void onViewRemoved(CView* view);

protected:
    ~CFrame() noexcept override;
    CPoint childOrigin() const override { return {}; }
    CRect getLocalBounds() const override { return getBaseSize(); }

private:
    void dispatchMouseEvent(MousePositionEvent& event);
    void dispatchKeyboardEvent(KeyboardEvent& event);
    void updateMouseViews(const CPoint& framePoint, const Event* source);
    void clearMouseViews();
    // Ends the platform frame, telling the layer, which may be waiting for its last frame to stop.
    void releasePlatformFrame();
    CPoint pixelToFrame(const CPoint& p) const { return {p.x / zoom, p.y / zoom}; }

    VSTGUIEditorInterface* editor;
    std::unique_ptr<IPlatformFrame> platformFrame;
    double zoom{1.};
    CView* focusView{nullptr};
    bool inSetFocus{false};
    bool focusDrawing{true};
    bool tooltips{false};
    uint32_t tooltipDelay{1000};
    std::vector<CView*> mouseViews;
    bool pressActive{false};
    double scaleFactor{1.};
    std::vector<IScaleFactorChangedListener*> scaleListeners;
};

} // namespace VSTGUI
