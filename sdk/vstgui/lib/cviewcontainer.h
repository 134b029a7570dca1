// CViewContainer: a view that owns child views, draws them in order and passes events to them.
#pragma once

#include "ccolor.h"
#include "cview.h"

#include <vector>

namespace VSTGUI
{

class CViewContainer : public CView
{
public:
    explicit CViewContainer(const CRect& size);
    ~CViewContainer() noexcept override;

    /** Takes over the caller's reference to the view; the container releases it when the view is removed. */
    virtual bool addView(CView* view);
    /** Puts the view before the given one in the drawing order. */
    virtual bool addView(CView* view, CView* before);
    virtual bool removeView(CView* view, bool withForget = true);
    virtual bool removeAll(bool withForget = true);
    bool isChild(CView* view) const;
    uint32_t getNbViews() const { return static_cast<uint32_t>(children.size()); }
    CView* getView(uint32_t index) const;

    virtual void setBackgroundColor(const CColor& color);
    CColor getBackgroundColor() const { return backgroundColor; }

    /** The topmost visible child (deep: the innermost view) at a point in this container's own coordinates.
     */
    CView* getViewAt(const CPoint& where, bool deep = false, bool mouseEnabledOnly = false) const;

    void drawRect(CDrawContext* context, const CRect& updateRect) override;
    void draw(CDrawContext* context) override;
    /** The area is given in this container's own (children's) coordinates. */
    void invalidRect(const CRect& rect) override;
    void invalid() override;
    void setViewSize(const CRect& rect, bool invalid = true) override;

    CPoint& localToFrame(CPoint& point) const override;
    CPoint& frameToLocal(CPoint& point) const override;

    void onMouseDownEvent(MouseDownEvent& event) override;
    void onMouseMoveEvent(MouseMoveEvent& event) override;
    void onMouseUpEvent(MouseUpEvent& event) override;
    void onMouseCancelEvent(MouseCancelEvent& event) override;
    void onMouseWheelEvent(MouseWheelEvent& event) override;

    bool attached(CView* parent) override;
    bool removed(CView* parent) override;

    CViewContainer* asViewContainer() override { return this; }
    const CViewContainer* asViewContainer() const override { return this; }

    /** The child that took the current press, which receives the moves and the release. */
    CView* getMouseDownView() const { return mouseDownView; }

protected:
    /** Paints the background colour over the given area (in this container's own coordinates). */
    virtual void drawBackgroundRect(CDrawContext* context, const CRect& updateRect);
    /** Draws the children that meet the area, given in this container's own coordinates. */
    void drawChildren(CDrawContext* context, const CRect& updateRect);
    /** The origin of the children's coordinates in the coordinates of this container's parent. */
    virtual CPoint childOrigin() const { return getViewSize().getTopLeft(); }
    /** This container's own area in its children's coordinates. */
    virtual CRect getLocalBounds() const { return CRect(CPoint(), getViewSize().getSize()); }
    /** Tells the frame that a view is leaving, so it drops its focus, hover and capture references. */
    void viewWillBeRemoved(CView* view);

private:
    std::vector<CView*> children;
    CColor backgroundColor{kBlackCColor};
    friend class CFrame;
    CView* mouseDownView{nullptr};
    /** The buttons of the press that began the capture. */
    MouseEventButtonState mouseDownButtons;
};

} // namespace VSTGUI
