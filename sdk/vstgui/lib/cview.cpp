// CView: geometry, invalidation through the parent chain, and the default (ignoring) event handlers.
#include "cview.h"

#include "cframe.h"
#include "cviewcontainer.h"

namespace VSTGUI
{

// Gives views their default behavior: position, visibility, redraw requests and attachment to a
// frame. Redraw requests and coordinate conversions climb from parent to parent until an override,
// such as the frame's, handles them. Requests pass only while the view is attached and visible, so
// state changes must be ordered around them.
CView::CView(const CRect& size) : size(size) {}

CView::~CView() noexcept = default;

void CView::draw(CDrawContext*)
{
    setDirty(false);
}

void CView::drawRect(CDrawContext* context, const CRect&)
{
    draw(context);
    // Cleared here as well, since an override of draw() may not do it.
    setDirty(false);
}

void CView::setDirty(bool state)
{
    dirty = state;
    if (state)
        invalid();
}

void CView::invalidRect(const CRect& rect)
{
    if (attachedFlag && visible && parentView)
        parentView->invalidRect(rect);
}

void CView::setViewSize(const CRect& rect, bool invalidate)
{
    if (rect == size)
        return;
    // Requested once before and once after the change, so both the area left behind and the new
    // one are redrawn.
    if (invalidate)
        invalid();
    size = rect;
    if (invalidate)
        invalid();
}

bool CView::hitTest(const CPoint& where, const CButtonState&)
{
    return size.pointInside(where);
}

void CView::setVisible(bool state)
{
    if (visible == state)
        return;
    // Hiding asks for the redraw while the view still counts as visible, because invalidRect()
    // drops requests from hidden views; showing asks after the flag is set.
    if (!state)
        invalid();
    visible = state;
    if (state)
        invalid();
}

CPoint& CView::localToFrame(CPoint& point) const
{
    if (parentView)
        return parentView->localToFrame(point);
    return point;
}

CPoint& CView::frameToLocal(CPoint& point) const
{
    if (parentView)
        return parentView->frameToLocal(point);
    return point;
}

void CView::setMouseEnabled(bool state)
{
    mouseEnabled = state;
}
void CView::setWantsFocus(bool state)
{
    focusWanted = state;
}

void CView::onMouseDownEvent(MouseDownEvent&) {}
void CView::onMouseMoveEvent(MouseMoveEvent&) {}
void CView::onMouseUpEvent(MouseUpEvent&) {}
void CView::onMouseCancelEvent(MouseCancelEvent&) {}
void CView::onMouseEnterEvent(MouseEnterEvent&) {}
void CView::onMouseExitEvent(MouseExitEvent&) {}
void CView::onMouseWheelEvent(MouseWheelEvent&) {}
void CView::onKeyboardEvent(KeyboardEvent&) {}

bool CView::attached(CView* parent)
{
    // The parent must already belong to a frame, so a hierarchy is attached from the top down; a
    // second attach without removal is refused.
    if (attachedFlag || !parent || !parent->getFrame())
        return false;
    parentView = parent;
    parentFrame = parent->getFrame();
    attachedFlag = true;
    return true;
}

bool CView::removed(CView*)
{
    if (!attachedFlag)
        return false;
    parentFrame = nullptr;
    attachedFlag = false;
    return true;
}

} // namespace VSTGUI
