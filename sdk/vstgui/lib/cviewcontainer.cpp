// CViewContainer: child ownership, drawing in order with clipping, hit testing and event passing with
// capture.
#include "cviewcontainer.h"

#include "cdrawcontext.h"
#include "cframe.h"

#include <algorithm>

namespace VSTGUI
{

namespace
{
/** Keeps the children alive while an event handler may remove some of them. */
class ChildSnapshot
{
public:
    // The list is copied as well as referenced, so a handler that adds or removes children cannot
    // invalidate the iteration.
    explicit ChildSnapshot(const std::vector<CView*>& children) : views(children)
    {
        for (auto* v : views)
            v->remember();
    }
    ~ChildSnapshot()
    {
        for (auto* v : views)
            v->forget();
    }
    ChildSnapshot(const ChildSnapshot&) = delete;
    ChildSnapshot& operator=(const ChildSnapshot&) = delete;
    const std::vector<CView*>& get() const { return views; }

private:
    std::vector<CView*> views;
};

/** Moves an event's position into a container's child coordinates for its lifetime. */
class LocalPosition
{
public:
    // A container at (10, 20) turns an event at (15, 50) into (5, 30). The destructor restores the
    // saved position, so the caller's next sibling gets the event in its own coordinates.
    LocalPosition(MousePositionEvent& event, const CPoint& origin) : event(event), saved(event.mousePosition)
    {
        event.mousePosition -= origin;
    }
    ~LocalPosition() { event.mousePosition = saved; }
    LocalPosition(const LocalPosition&) = delete;
    LocalPosition& operator=(const LocalPosition&) = delete;

private:
    MousePositionEvent& event;
    CPoint saved;
};

bool acceptsMouse(CView* view, const CPoint& where)
{
    return view->isVisible() && view->getMouseEnabled() && view->hitTest(where);
}

/** Offers the event to the children under its position, topmost first, until one consumes it. */
template <class E, class Handler>
CView* offerToChildren(const std::vector<CView*>& children, E& event, Handler handler)
{
    ChildSnapshot snapshot(children);
    const auto& views = snapshot.get();
    // The last child is drawn on top, so the walk runs backwards. The test comes right before each
    // call, so a child hidden by an earlier handler is skipped.
    for (auto it = views.rbegin(); it != views.rend(); ++it)
    {
        CView* child = *it;
        if (!acceptsMouse(child, event.mousePosition))
            continue;
        (child->*handler)(event);
        if (event.consumed)
            return child;
    }
    return nullptr;
}

/** Passes an event to the view holding the capture, kept alive while its handler runs. */
template <class E> void sendToHolder(CView* view, E& event, void (CView::*handler)(E&))
{
    // The handler may remove the view and drop the last other reference, which would destroy the
    // object while its own method runs.
    view->remember();
    (view->*handler)(event);
    view->forget();
}
} // namespace

CViewContainer::CViewContainer(const CRect& size) : CView(size) {}

CViewContainer::~CViewContainer() noexcept
{
    for (auto* child : children)
    {
        child->parentView = nullptr;
        child->forget();
    }
    children.clear();
}

bool CViewContainer::addView(CView* view)
{
    return addView(view, nullptr);
}

bool CViewContainer::addView(CView* view, CView* before)
{
    // Refusing a view that has a parent keeps it in at most one container. On false the caller
    // still owns its reference.
    if (!view || view->parentView || view == this)
        return false;
    // A null or unknown sibling is not found, so the position is end() and the view lands on top.
    auto pos = std::find(children.begin(), children.end(), before);
    children.insert(pos, view);
    // The parent link comes first and invalid() last: a container being added ignores invalidation
    // until it is attached, and passes the area up through its parent.
    view->parentView = this;
    if (isAttached())
        view->attached(this);
    view->invalid();
    return true;
}

void CViewContainer::viewWillBeRemoved(CView* view)
{
    if (auto* frame = getFrame())
        frame->onViewRemoved(view);
    if (mouseDownView == view)
        mouseDownView = nullptr;
}

bool CViewContainer::removeView(CView* view, bool withForget)
{
    auto it = std::find(children.begin(), children.end(), view);
    if (it == children.end())
        return false;
    viewWillBeRemoved(view);
    // The area is marked while the view is still attached and linked, since a detached container
    // ignores the request.
    view->invalid();
    if (view->isAttached())
        view->removed(this);
    // The search is repeated because the calls above can change the list and leave the first
    // iterator invalid.
    children.erase(std::find(children.begin(), children.end(), view));
    view->parentView = nullptr;
    // With withForget false the container's reference passes to the caller, who must release it.
    if (withForget)
        view->forget();
    return true;
}

bool CViewContainer::removeAll(bool withForget)
{
    while (!children.empty())
        removeView(children.front(), withForget);
    return true;
}

bool CViewContainer::isChild(CView* view) const
{
    return std::find(children.begin(), children.end(), view) != children.end();
}

CView* CViewContainer::getView(uint32_t index) const
{
    return index < children.size() ? children[index] : nullptr;
}

void CViewContainer::setBackgroundColor(const CColor& color)
{
    if (backgroundColor == color)
        return;
    backgroundColor = color;
    invalid();
}

CView* CViewContainer::getViewAt(const CPoint& where, bool deep, bool mouseEnabledOnly) const
{
    for (auto it = children.rbegin(); it != children.rend(); ++it)
    {
        CView* child = *it;
        // A disabled container is skipped before the descent, so with mouseEnabledOnly its enabled
        // children are not found either.
        if (!child->isVisible() || (mouseEnabledOnly && !child->getMouseEnabled()) || !child->hitTest(where))
            continue;
        if (deep)
        {
            if (auto* container = child->asViewContainer())
            {
                CPoint local = where - container->childOrigin();
                if (auto* inner = container->getViewAt(local, true, mouseEnabledOnly))
                    return inner;
            }
        }
        return child;
    }
    return nullptr;
}

void CViewContainer::draw(CDrawContext* context)
{
    drawRect(context, getViewSize());
}

void CViewContainer::drawRect(CDrawContext* context, const CRect& updateRect)
{
    const CPoint origin = childOrigin();
    CRect area(updateRect);
    // The update area arrives in the parent's coordinates. For a view at (10, 20) sized 100 by 50,
    // the area (50, 30, 200, 60) becomes (40, 10, 190, 40) and is then cut to (40, 10, 100, 40).
    area.offsetInverse(origin);
    area.bound(getLocalBounds());

    CDrawContext::Transform transform(*context, CGraphicsTransform().translate(origin.x, origin.y));
    CRect oldClip;
    context->getClipRect(oldClip);
    // Intersecting with the previous clip keeps the container inside what its parent allowed. That
    // clip is read and restored under the same transform.
    area.bound(oldClip);
    if (!area.isEmpty())
    {
        context->setClipRect(area);
        drawBackgroundRect(context, area);
        drawChildren(context, area);
        context->setClipRect(oldClip);
    }
    setDirty(false);
}

void CViewContainer::drawBackgroundRect(CDrawContext* context, const CRect& updateRect)
{
    if (backgroundColor.alpha == 0)
        return;
    context->setDrawMode(kAliasing);
    context->setFillColor(backgroundColor);
    context->drawRect(updateRect, kDrawFilled);
}

void CViewContainer::drawChildren(CDrawContext* context, const CRect& updateRect)
{
    ChildSnapshot snapshot(children);
    for (auto* child : snapshot.get())
    {
        if (!child->isVisible())
            continue;
        CRect childArea = child->getViewSize();
        childArea.bound(updateRect);
        if (childArea.isEmpty())
            continue;
        // Each child starts from the container's state and cannot change it for its siblings.
        context->saveGlobalState();
        context->setClipRect(childArea);
        child->drawRect(context, childArea);
        context->restoreGlobalState();
    }
}

void CViewContainer::invalidRect(const CRect& rect)
{
    if (!isAttached() || !isVisible())
        return;
    CRect r(rect);
    r.offset(childOrigin());
    // Each container on the way up cuts the area to its own size. In a view at (10, 20, 110, 70),
    // the child area (90, 0, 130, 10) moves to (100, 20, 140, 30) and shrinks to (100, 20, 110,
    // 30).
    r.bound(getViewSize());
    if (r.isEmpty())
        return;
    if (auto* parent = getParentView())
        parent->invalidRect(r);
}

void CViewContainer::invalid()
{
    // The inherited version passes the view size, which is in the parent's coordinates;
    // invalidRect here would add the origin a second time.
    invalidRect(getLocalBounds());
}

void CViewContainer::setViewSize(const CRect& rect, bool invalidate)
{
    CView::setViewSize(rect, invalidate);
}

CPoint& CViewContainer::localToFrame(CPoint& point) const
{
    point += childOrigin();
    return CView::localToFrame(point);
}

CPoint& CViewContainer::frameToLocal(CPoint& point) const
{
    CView::frameToLocal(point);
    point -= childOrigin();
    return point;
}

void CViewContainer::onMouseDownEvent(MouseDownEvent& event)
{
    LocalPosition local(event, childOrigin());
    if (mouseDownView)
    {
        // Another button pressed during a drag belongs to the view holding it; the capture stays.
        sendToHolder(mouseDownView, event, &CView::onMouseDownEvent);
        return;
    }
    CView* taker = offerToChildren(children, event, &CView::onMouseDownEvent);
    // The handler may have removed the taker, and the snapshot's reference is gone by now, so the
    // pointer is only compared with the list before it is kept.
    mouseDownView = (taker && isChild(taker)) ? taker : nullptr;
    mouseDownButtons = event.buttonState;
}

void CViewContainer::onMouseMoveEvent(MouseMoveEvent& event)
{
    LocalPosition local(event, childOrigin());
    if (mouseDownView)
    {
        // No hit test is made here, so a drag goes on when the pointer leaves the child.
        sendToHolder(mouseDownView, event, &CView::onMouseMoveEvent);
        return;
    }
    offerToChildren(children, event, &CView::onMouseMoveEvent);
}

void CViewContainer::onMouseUpEvent(MouseUpEvent& event)
{
    LocalPosition local(event, childOrigin());
    if (mouseDownView)
    {
        // Only the release of the button that began the capture ends it (or a release naming no button).
        CView* view = mouseDownView;
        // If the left button began the capture, releasing the right one reaches the holder but
        // leaves the capture in place. The capture is cleared before the handler runs, hence the
        // local copy of the pointer.
        if (event.buttonState.empty() || event.buttonState == mouseDownButtons)
            mouseDownView = nullptr;
        sendToHolder(view, event, &CView::onMouseUpEvent);
        return;
    }
    offerToChildren(children, event, &CView::onMouseUpEvent);
}

void CViewContainer::onMouseCancelEvent(MouseCancelEvent& event)
{
    if (CView* view = std::exchange(mouseDownView, nullptr))
    {
        sendToHolder(view, event, &CView::onMouseCancelEvent);
    }
}

void CViewContainer::onMouseWheelEvent(MouseWheelEvent& event)
{
    // The capture is not consulted: even during a drag the wheel goes to the views under the
    // pointer.
    LocalPosition local(event, childOrigin());
    offerToChildren(children, event, &CView::onMouseWheelEvent);
}

bool CViewContainer::attached(CView* parent)
{
    // The base class goes first so that this container has its frame before its children attach.
    // If it refuses, the children are not attached a second time.
    if (!CView::attached(parent))
        return false;
    for (auto* child : children)
        child->attached(this);
    return true;
}

bool CViewContainer::removed(CView* parent)
{
    // Children leave first, while this container still belongs to the hierarchy.
    for (auto* child : children)
        child->removed(this);
    return CView::removed(parent);
}

} // namespace VSTGUI
