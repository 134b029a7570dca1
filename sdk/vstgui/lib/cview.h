// CView: the base of everything on screen; geometry, invalidation, focus flags and the event handlers.
#pragma once

#include "cbuttonstate.h"
#include "crect.h"
#include "events.h"
#include "vstguibase.h"

namespace VSTGUI
{

class CDrawContext;
class CFrame;
class CViewContainer;
class CBitmap;

class CView : public CBaseObject
{
public:
    explicit CView(const CRect& size);
    ~CView() noexcept override;

    // Drawing.
    virtual void draw(CDrawContext* context);
    /** Draws the view for an update of the given area (in the view's coordinates); calls draw. */
    virtual void drawRect(CDrawContext* context, const CRect& updateRect);
    virtual void setDirty(bool state = true);
    bool isDirty() const { return dirty; }
    /** Marks the whole view for redraw. */
    virtual void invalid() { invalidRect(getViewSize()); }
    /** Marks an area, given in the coordinates of the view's parent, for redraw. */
    virtual void invalidRect(const CRect& rect);

    // Geometry: the view size is given in the coordinates of the parent container.
    const CRect& getViewSize() const { return size; }
    virtual void setViewSize(const CRect& rect, bool invalid = true);
    CCoord getWidth() const { return size.getWidth(); }
    CCoord getHeight() const { return size.getHeight(); }
    virtual bool hitTest(const CPoint& where, const CButtonState& buttons = -1);
    virtual void setVisible(bool state);
    bool isVisible() const { return visible; }

    /** Converts a point in the view's coordinate system (its parent's) to frame coordinates and back. */
    virtual CPoint& localToFrame(CPoint& point) const;
    virtual CPoint& frameToLocal(CPoint& point) const;

    // Mouse and keyboard.
    virtual void setMouseEnabled(bool state = true);
    bool getMouseEnabled() const { return mouseEnabled; }
    virtual void setWantsFocus(bool state);
    bool wantsFocus() const { return focusWanted; }
    virtual void takeFocus() {}
    virtual void looseFocus() {}

    virtual void onMouseDownEvent(MouseDownEvent& event);
    virtual void onMouseMoveEvent(MouseMoveEvent& event);
    virtual void onMouseUpEvent(MouseUpEvent& event);
    virtual void onMouseCancelEvent(MouseCancelEvent& event);
    virtual void onMouseEnterEvent(MouseEnterEvent& event);
    virtual void onMouseExitEvent(MouseExitEvent& event);
    virtual void onMouseWheelEvent(MouseWheelEvent& event);
    virtual void onKeyboardEvent(KeyboardEvent& event);

    // The hierarchy.
    /** The frame the view lives in, or null while it is in none. */
    CFrame* getFrame() const { return parentFrame; }
    CView* getParentView() const { return parentView; }
    bool isAttached() const { return attachedFlag; }
    /** Called when the view enters a hierarchy that belongs to a frame; returns false when it already had
     * one. */
    virtual bool attached(CView* parent);
    /** Called when the view leaves its hierarchy. */
    virtual bool removed(CView* parent);

    virtual CViewContainer* asViewContainer() { return nullptr; }
    virtual const CViewContainer* asViewContainer() const { return nullptr; }

private:
    CRect size;
    CView* parentView{nullptr};
    CFrame* parentFrame{nullptr};
    bool attachedFlag{false};
    bool dirty{false};
    bool visible{true};
    bool mouseEnabled{true};
    bool focusWanted{false};

    friend class CViewContainer;
    friend class CFrame;
};

} // namespace VSTGUI
