// CFrame: opening and closing on a platform, zoom and size, focus, invalidation and event dispatch.
#include "cframe.h"

#include "../vstgui_init.h"
#include "cdrawcontext.h"
#include "platform/platform_frame_registry.h"

#include <algorithm>
#include <cmath>

namespace VSTGUI
{

namespace
{
/** Keeps a view alive across a call that may remove it. */
class Hold
{
public:
    // Null is accepted, so a caller can hold a focus view that may not exist. The destructor gives
    // back exactly the reference taken here.
    explicit Hold(CView* view) : view(view)
    {
        if (view)
            view->remember();
    }
    ~Hold()
    {
        if (view)
            view->forget();
    }
    // A copy would forget the view a second time for a single remember.
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

private:
    CView* view;
};

// Climbs the parent chain from view; a view counts as its own descendant, and a null view gives
// false.
bool isSelfOrDescendant(const CView* view, const CView* ancestor)
{
    for (auto* v = view; v; v = v->getParentView())
        if (v == ancestor)
            return true;
    return false;
}
} // namespace

CFrame::CFrame(const CRect& size, VSTGUIEditorInterface* editor) : CViewContainer(size), editor(editor)
{
    // The frame is its own parentFrame and counts as attached from construction on, before any
    // platform frame exists.
    parentFrame = this;
    attachedFlag = true;
}

CFrame::~CFrame() noexcept
{
    // Focus and mouse views are cleared first, so an onViewRemoved call during the removal finds
    // nothing to notify.
    focusView = nullptr;
    mouseViews.clear();
    CViewContainer::removeAll(true);
    releasePlatformFrame();
    parentFrame = nullptr;
    attachedFlag = false;
}

// Returns false if a platform frame already exists, no factory is found for the type, or the
// factory yields null. The platform frame gets the view's size with its origin at zero.
bool CFrame::open(void* parent, PlatformType type, IPlatformFrameConfig* config)
{
    if (platformFrame)
        return false;
    const PlatformFrameFactory factory = findPlatformFrameFactory(type);
    if (!factory)
        return false;
    platformFrame = factory(this, CRect(CPoint(), getViewSize().getSize()), parent, config);
    if (!platformFrame)
        return false;
    // Counted only once a platform frame exists, which matches releasePlatformFrame(), where
    // frameClosed() is likewise reached only when there was one.
    Detail::frameOpened();
    invalid();
    return true;
}

void CFrame::close()
{
    // A drag still running ends as a cancelled one, so the controls close their edits with the host.
    if (getMouseDownView())
    {
        MouseCancelEvent cancel;
        CViewContainer::onMouseCancelEvent(cancel);
    }
    if (platformFrame)
        platformFrame->onFrameClosed();
    // Mouse exits and the loss of focus are delivered while the views are still in the frame;
    // after removeAll() they could no longer be reached.
    clearMouseViews();
    setFocusView(nullptr);
    removeAll(true);
    releasePlatformFrame();
    // Gives up a reference to the frame itself, which may delete it, so nothing may touch members
    // after this.
    forget();
}

void CFrame::releasePlatformFrame()
{
    if (!platformFrame)
        return;
    platformFrame.reset();
    // The last frame to close may end a stop of the layer that waited for it.
    Detail::frameClosed();
}

CRect CFrame::getBaseSize() const
{
    // The view size is in pixels while children live in unzoomed coordinates: 800 x 600 at zoom 2
    // gives 400 x 300.
    return CRect(0., 0., getViewSize().getWidth() / zoom, getViewSize().getHeight() / zoom);
}

bool CFrame::setZoom(double zoomFactor)
{
    // The negated comparison also rejects NaN, which would pass a plain zoomFactor <= 0 test.
    if (!(zoomFactor > 0.) || !std::isfinite(zoomFactor))
        return false;
    if (zoomFactor == zoom)
        return true;
    // The base size must be read before zoom changes, as it divides by the current zoom. Going
    // from 800 x 600 at zoom 2 to zoom 1.5 keeps the base at 400 x 300 and makes the frame 600 x
    // 450. Unlike setSize(), this does not ask the editor.
    const CRect base = getBaseSize();
    zoom = zoomFactor;
    CRect pixels(getViewSize().getTopLeft(), CPoint(base.getWidth() * zoom, base.getHeight() * zoom));
    setViewSize(pixels, true);
    invalid();
    return true;
}

bool CFrame::setSize(CCoord width, CCoord height)
{
    if (!(width > 0.) || !(height > 0.))
        return false;
    const CRect oldSize = getViewSize();
    CRect newSize(oldSize.getTopLeft(), CPoint(width, height));
    if (newSize == oldSize)
        return true;
    // The editor can refuse the new size; the frame then stays as it was.
    if (editor && !editor->beforeSizeChange(newSize, oldSize))
        return false;
    setViewSize(newSize, true);
    return true;
}

void CFrame::setViewSize(const CRect& rect, bool invalidate)
{
    CView::setViewSize(rect, false);
    if (platformFrame)
        platformFrame->setSize(CRect(CPoint(), rect.getSize()));
    if (invalidate)
        invalid();
}

bool CFrame::getPosition(CCoord& x, CCoord& y) const
{
    CPoint p;
    // On failure x and y are left untouched.
    if (!platformFrame || !platformFrame->getGlobalPosition(p))
        return false;
    x = p.x;
    y = p.y;
    return true;
}

bool CFrame::updateNow()
{
    return platformFrame && platformFrame->updateNow();
}

void CFrame::setFocusView(CView* view)
{
    // looseFocus() and takeFocus() may call back into this method; such nested requests are
    // ignored until the running change is finished.
    if (view == focusView || inSetFocus)
        return;
    if (view && view->getFrame() != this)
        return;
    inSetFocus = true;
    CView* old = focusView;
    // Set before the callbacks run, so looseFocus() already sees the new focus view. Both views
    // are held because either callback may remove them.
    focusView = view;
    Hold holdOld(old);
    Hold holdNew(view);
    if (old)
    {
        old->looseFocus();
        old->invalid();
    }
    if (view)
    {
        view->takeFocus();
        view->invalid();
    }
    inSetFocus = false;
}

void CFrame::setFocusDrawingEnabled(bool state)
{
    if (focusDrawing == state)
        return;
    focusDrawing = state;
    invalid();
}

void CFrame::enableTooltips(bool state, uint32_t delayTimeInMs)
{
    tooltips = state;
    tooltipDelay = delayTimeInMs;
}

void CFrame::beginEdit(int32_t index)
{
    if (editor)
        editor->beginEdit(index);
}

void CFrame::endEdit(int32_t index)
{
    if (editor)
        editor->endEdit(index);
}

CView* CFrame::getViewAtFramePoint(const CPoint& where) const
{
    CView* view = getViewAt(where, true, true);
    return view ? view : const_cast<CFrame*>(this);
}

void CFrame::drawRect(CDrawContext* context, const CRect& updateRect)
{
    // Children draw in unzoomed coordinates; the scale is popped when this object goes out of
    // scope.
    CDrawContext::Transform transform(*context, CGraphicsTransform().scale(zoom));
    CViewContainer::drawRect(context, updateRect);
}

void CFrame::invalidRect(const CRect& rect)
{
    if (!isVisible() || !platformFrame)
        return;
    CRect r(rect);
    // Clipping happens in unzoomed coordinates, before scaling to pixels. At zoom 1.5 a span of
    // 10..21 becomes 15..31.5, which makeIntegral() then brings to whole pixels.
    r.bound(getBaseSize());
    if (r.isEmpty())
        return;
    r = CRect(r.left * zoom, r.top * zoom, r.right * zoom, r.bottom * zoom);
    r.makeIntegral();
    platformFrame->invalidRect(r);
}

void CFrame::platformDrawRect(CDrawContext* context, const CRect& rect)
{
    if (!context)
        return;
    CRect pixels(rect);
    pixels.bound(CRect(CPoint(), getViewSize().getSize()));
    if (pixels.isEmpty())
        return;
    context->saveGlobalState();
    // The clip is set in pixels before drawRect() pushes the zoom, while the update rectangle is
    // divided by it: at zoom 2, pixels 100..300 become 50..150. The surrounding save and restore
    // keep the clip from outliving this call.
    context->setClipRect(pixels);
    drawRect(context,
             CRect(pixels.left / zoom, pixels.top / zoom, pixels.right / zoom, pixels.bottom / zoom));
    context->restoreGlobalState();
}

void CFrame::platformOnSizeChanged(const CRect& newPixelSize)
{
    // Calls the base version because the size came from the platform; the frame's own
    // setViewSize() would send it straight back.
    CView::setViewSize(CRect(getViewSize().getTopLeft(), newPixelSize.getSize()), false);
    invalid();
}

void CFrame::registerScaleFactorChangedListener(IScaleFactorChangedListener* listener)
{
    // Null and repeated registrations are ignored, so a listener hears of each change once.
    if (listener != nullptr &&
        std::find(scaleListeners.begin(), scaleListeners.end(), listener) == scaleListeners.end())
        scaleListeners.push_back(listener);
}

void CFrame::unregisterScaleFactorChangedListener(IScaleFactorChangedListener* listener)
{
    scaleListeners.erase(std::remove(scaleListeners.begin(), scaleListeners.end(), listener),
                         scaleListeners.end());
}

void CFrame::platformScaleFactorChanged(double newScaleFactor)
{
    if (!(newScaleFactor > 0.) || !std::isfinite(newScaleFactor) || newScaleFactor == scaleFactor)
        return;
    scaleFactor = newScaleFactor;
    Hold self(this);
    // A listener may unregister itself, or another, while it hears of the change.
    const auto listeners = scaleListeners;
    // Looking each listener up in the live list skips one that was unregistered earlier in this
    // round. One registered during the round waits for the next change.
    for (auto* listener : listeners)
        if (std::find(scaleListeners.begin(), scaleListeners.end(), listener) != scaleListeners.end())
            listener->onScaleFactorChanged(this, newScaleFactor);
}

void CFrame::platformOnEvent(Event& event)
{
    // The type tag is checked against the object, so an event of the wrong class is ignored, not misread.
    Hold self(this);
    switch (event.type)
    {
    case EventType::KeyDown:
    case EventType::KeyUp:
        if (auto* key = dynamic_cast<KeyboardEvent*>(&event))
            dispatchKeyboardEvent(*key);
        break;
    // A cancel goes straight to the container, with no pixel conversion and no update of the views
    // under the mouse.
    case EventType::MouseCancel:
        if (auto* cancel = dynamic_cast<MouseCancelEvent*>(&event))
            CViewContainer::onMouseCancelEvent(*cancel);
        break;
    case EventType::MouseDown:
        if (auto* e = dynamic_cast<MouseDownEvent*>(&event))
            dispatchMouseEvent(*e);
        break;
    case EventType::MouseMove:
        if (auto* e = dynamic_cast<MouseMoveEvent*>(&event))
            dispatchMouseEvent(*e);
        break;
    case EventType::MouseUp:
        if (auto* e = dynamic_cast<MouseUpEvent*>(&event))
            dispatchMouseEvent(*e);
        break;
    case EventType::MouseWheel:
        if (auto* e = dynamic_cast<MouseWheelEvent*>(&event))
            dispatchMouseEvent(*e);
        break;
    case EventType::MouseEnter:
        if (auto* e = dynamic_cast<MouseEnterEvent*>(&event))
            dispatchMouseEvent(*e);
        break;
    case EventType::MouseExit:
        if (auto* e = dynamic_cast<MouseExitEvent*>(&event))
            dispatchMouseEvent(*e);
        break;
    default:
        break;
    }
}

void CFrame::dispatchMouseEvent(MousePositionEvent& event)
{
    auto& positioned = event;
    // Handlers see the position in frame coordinates; the pixel position is put back at the end,
    // so the caller's event keeps its own units.
    const CPoint pixelPosition = positioned.mousePosition;
    positioned.mousePosition = pixelToFrame(pixelPosition);
    const CPoint where = positioned.mousePosition;
    switch (event.type)
    {
    case EventType::MouseDown:
        // While a view holds the mouse down, the set of views under the mouse stays frozen, so a
        // drag across other views sends them no enter or exit.
        if (!getMouseDownView())
            updateMouseViews(where, &event);
        CViewContainer::onMouseDownEvent(static_cast<MouseDownEvent&>(event));
        break;
    case EventType::MouseMove:
        if (!getMouseDownView())
            updateMouseViews(where, &event);
        CViewContainer::onMouseMoveEvent(static_cast<MouseMoveEvent&>(event));
        break;
    case EventType::MouseUp:
        CViewContainer::onMouseUpEvent(static_cast<MouseUpEvent&>(event));
        // Checked after the up event was delivered: if that ended the drag, the enters and exits
        // held back during it are sent now.
        if (!getMouseDownView())
            updateMouseViews(where, &event);
        break;
    case EventType::MouseWheel:
        CViewContainer::onMouseWheelEvent(static_cast<MouseWheelEvent&>(event));
        break;
    case EventType::MouseEnter:
        if (!getMouseDownView())
            updateMouseViews(where, &event);
        event.consumed = true;
        break;
    case EventType::MouseExit:
        if (!getMouseDownView())
            clearMouseViews();
        event.consumed = true;
        break;
    default:
        break;
    }
    positioned.mousePosition = pixelPosition;
}

void CFrame::dispatchKeyboardEvent(KeyboardEvent& event)
{
    // The focus view first, then its containers, until one consumes the key.
    Hold hold(focusView);
    // The walk stops short of the frame, so its own onKeyboardEvent() is not called from here.
    // Without a focus view the key stays unconsumed.
    for (CView* view = focusView; view && view != this && !event.consumed; view = view->getParentView())
        view->onKeyboardEvent(event);
}

void CFrame::updateMouseViews(const CPoint& framePoint, const Event* source)
{
    std::vector<CView*> chain;
    CViewContainer* container = this;
    CPoint local = framePoint;
    // Collects the views under the point from outermost to innermost, shifting the point at each
    // level. With a child origin of (10, 10), the point (50, 40) is looked up inside that
    // container as (40, 30).
    while (container)
    {
        CView* child = container->getViewAt(local, false, true);
        if (!child)
            break;
        chain.push_back(child);
        container = child->asViewContainer();
        if (container)
            local -= container->childOrigin();
    }

    Modifiers modifiers;
    MouseEventButtonState buttons;
    // Without a source that is a MouseEvent, modifiers and buttons keep their defaults.
    if (auto* mouse = dynamic_cast<const MouseEvent*>(source))
    {
        modifiers = mouse->modifiers;
        buttons = mouse->buttonState;
    }
    auto positionFor = [&](CView* view)
    {
        CPoint p = framePoint;
        // A view receives positions in the coordinates of its parent.
        if (auto* parent = view->getParentView())
            parent->frameToLocal(p);
        return p;
    };

    // Both lists are referenced before any handler runs, as a handler may remove views that are
    // still to be visited.
    const std::vector<CView*> old = mouseViews;
    for (auto* v : old)
        v->remember();
    for (auto* v : chain)
        v->remember();
    // Stored before the handlers run, so onViewRemoved() can strike views from the new list while
    // they do.
    mouseViews = chain;
    // Exits run innermost first, enters outermost first. Moving from a knob to a slider in the
    // same panel sends an exit to the knob and an enter to the slider; the panel, being in both
    // lists, gets neither.
    for (auto it = old.rbegin(); it != old.rend(); ++it)
    {
        CView* view = *it;
        // The getFrame() test passes over views that an earlier handler took out of the frame.
        if (std::find(chain.begin(), chain.end(), view) != chain.end() || view->getFrame() != this)
            continue;
        MouseExitEvent exitEvent(positionFor(view), buttons, modifiers);
        view->onMouseExitEvent(exitEvent);
    }
    for (auto* view : chain)
    {
        if (std::find(old.begin(), old.end(), view) != old.end() || view->getFrame() != this)
            continue;
        MouseEnterEvent enterEvent(positionFor(view), buttons, modifiers);
        view->onMouseEnterEvent(enterEvent);
    }
    for (auto* v : chain)
        v->forget();
    for (auto* v : old)
        v->forget();
}

void CFrame::clearMouseViews()
{
    // Emptying the member first means a nested call finds no views and cannot send a second exit.
    const std::vector<CView*> old = std::exchange(mouseViews, {});
    for (auto* v : old)
        v->remember();
    for (auto it = old.rbegin(); it != old.rend(); ++it)
    {
        if ((*it)->getFrame() != this)
            continue;
        MouseExitEvent exitEvent;
        (*it)->onMouseExitEvent(exitEvent);
    }
    for (auto* v : old)
        v->forget();
}

void CFrame::onViewRemoved(CView* view)
{
    // Removed views leave the list without an exit event, together with any descendants listed
    // there.
    std::erase_if(mouseViews, [view](CView* v) { return isSelfOrDescendant(v, view); });
    if (focusView && isSelfOrDescendant(focusView, view))
    {
        // During a focus change setFocusView() would return at once, so the pointer is cleared
        // directly to keep it from referring to a removed view.
        if (inSetFocus)
            focusView = nullptr;
        else
            setFocusView(nullptr);
    }
}

} // namespace VSTGUI
