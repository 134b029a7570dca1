// OptionMenuPopup: the modal overlay that shows an option menu inside its frame and lets the user pick an
// entry.
#include "option_menu_popup.h"

#include "cdrawcontext.h"
#include "cviewcontainer.h"
#include "platform/text_measure.h"

#include <algorithm>
#include <cmath>

namespace VSTGUI
{

namespace
{
// Sizes in frame (base) units.
constexpr CCoord kRowHeight = 22.;
constexpr CCoord kSeparatorHeight = 9.;
constexpr CCoord kVerticalPadding = 4.;
// The check mark is drawn within this column, and every title starts at its right edge, whether or
// not its entry is checked.
constexpr CCoord kCheckColumn = 24.;
constexpr CCoord kRightPadding = 16.;
constexpr CCoord kMinWidth = 96.;
constexpr CCoord kMargin = 2.;
constexpr CCoord kCornerRadius = 6.;

const CColor kShadowColor(0, 0, 0, 70);
const CColor kPanelColor(36, 38, 44);
const CColor kBorderColor(78, 82, 92);
const CColor kHighlightColor(62, 104, 170);
const CColor kTextColor(232, 234, 238);
const CColor kDisabledTextColor(124, 128, 138);

// Searches nested containers depth first. The view is only compared by address, never
// dereferenced, so a pointer to a view that is already gone may be passed.
bool containsView(const CViewContainer* container, const CView* view)
{
    for (uint32_t i = 0; i < container->getNbViews(); ++i)
    {
        const CView* child = container->getView(i);
        if (child == view)
            return true;
        if (auto* inner = child->asViewContainer(); inner && containsView(inner, view))
            return true;
    }
    return false;
}

CCoord textWidth(CFontRef font, const UTF8String& text)
{
    // Without a font the width is estimated at 7 units per unit of length: a title of length 10
    // counts as 70.
    if (font == nullptr)
        return 7. * static_cast<CCoord>(text.length());
    return measureTextWidth(*font, text.data());
}
} // namespace

// The focus view is noted here, before activate() moves the focus to the popup, so that finish()
// can give it back. Layout runs only here: the rows match the menu as long as its entries do not
// change while it is shown.
OptionMenuPopup::OptionMenuPopup(COptionMenu* menu, CFrame* frame, const CPoint& location,
                                 COptionMenu::PopupCallback callback)
    : CView(frame->getBaseSize()), menu(menu), frame(frame), callback(std::move(callback)),
      previousFocus(frame->getFocusView())
{
    setWantsFocus(true);
    layout(location);
}

OptionMenuPopup::~OptionMenuPopup() noexcept = default;

// Two passes: the first measures the panel, because its position depends on its full size, and the
// second places the rows. Three titles and a separator make 8 + 3 * 22 + 9 = 83 units of height.
void OptionMenuPopup::layout(const CPoint& location)
{
    CCoord width = kMinWidth;
    CCoord height = 2. * kVerticalPadding;
    for (int32_t i = 0; i < menu->getNbEntries(); ++i)
    {
        const CMenuItem* item = menu->getEntry(i);
        if (item->isSeparator())
        {
            height += kSeparatorHeight;
            continue;
        }
        height += kRowHeight;
        width = std::max(width, kCheckColumn + textWidth(menu->getFont(), item->getTitle()) + kRightPadding);
    }
    width = std::ceil(width);

    // Inside the frame: moved left or up where the menu would stick out, never past the top-left corner.
    const CRect bounds = frame->getBaseSize();
    // With a right edge of 800 and a width of 96, a click at x = 750 puts the panel at 702. The
    // max below must come after the min: a panel larger than the frame then keeps its top-left
    // corner visible and runs over the far edges.
    CCoord left = std::min(location.x, bounds.right - kMargin - width);
    CCoord top = std::min(location.y, bounds.bottom - kMargin - height);
    left = std::max(left, bounds.left);
    top = std::max(top, bounds.top);
    panel = CRect(left, top, left + width, top + height);

    rows.clear();
    CCoord y = top + kVerticalPadding;
    for (int32_t i = 0; i < menu->getNbEntries(); ++i)
    {
        const CCoord h = menu->getEntry(i)->isSeparator() ? kSeparatorHeight : kRowHeight;
        // Separators get a row too, so a row's index is also its entry's index; hit testing,
        // highlighting and drawing rely on that.
        rows.emplace_back(left, y, left + width, y + h);
        y += h;
    }
}

CRect OptionMenuPopup::getEntryRect(int32_t index) const
{
    if (index < 0 || index >= static_cast<int32_t>(rows.size()))
        return {};
    return rows[static_cast<std::size_t>(index)];
}

void OptionMenuPopup::activate()
{
    frame->setFocusView(this);
    invalid();
}

// Answers -1 over the padding above and below the rows as well as outside the panel. A separator
// or disabled entry is still returned, so callers check selectable().
int32_t OptionMenuPopup::entryAt(const CPoint& where) const
{
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].pointInside(where))
            return static_cast<int32_t>(i);
    return -1;
}

bool OptionMenuPopup::selectable(int32_t index) const
{
    // The index may be -1, from entryAt() or from an empty highlight; the null check below turns
    // that into "not selectable".
    const CMenuItem* item = menu->getEntry(index);
    return item != nullptr && item->isSelectable();
}

void OptionMenuPopup::setHighlighted(int32_t index)
{
    // Moving onto a separator or a disabled entry clears the highlight instead of leaving it on
    // the last entry.
    if (!selectable(index))
        index = -1;
    // Mouse moves within one row end here, without a redraw.
    if (index == highlighted)
        return;
    highlighted = index;
    invalidRect(panel);
}

void OptionMenuPopup::moveHighlight(int32_t direction)
{
    const auto count = static_cast<int32_t>(rows.size());
    // From nothing, Down starts at the top and Up at the bottom; at either end the highlight stays.
    int32_t index = highlighted >= 0 ? highlighted + direction : (direction > 0 ? 0 : count - 1);
    // Steps over what cannot be selected: from entry 0 with a separator at 1, Down lands on 2.
    // When the loop runs off either end, nothing is set and the old highlight remains.
    for (; index >= 0 && index < count; index += direction)
        if (selectable(index))
        {
            setHighlighted(index);
            return;
        }
}

void OptionMenuPopup::draw(CDrawContext* context)
{
    context->saveGlobalState();
    context->setDrawMode(kAntiAliasing | kNonIntegralMode);

    // Drawn before the panel, which covers all of it but the rim that sticks out.
    if (auto* shadow = context->createRoundRectGraphicsPath(CRect(panel).offset(0., 2.).extend(1., 1.),
                                                            kCornerRadius + 1.))
    {
        context->setFillColor(kShadowColor);
        context->drawGraphicsPath(shadow, CDrawContext::kPathFilled);
        shadow->forget();
    }
    // Inset by half a unit so that the border, one unit wide and centred on the path, stays within
    // the panel rectangle.
    if (auto* body = context->createRoundRectGraphicsPath(CRect(panel).inset(0.5, 0.5), kCornerRadius))
    {
        context->setFillColor(kPanelColor);
        context->drawGraphicsPath(body, CDrawContext::kPathFilled);
        context->setFrameColor(kBorderColor);
        context->setLineWidth(1.);
        context->drawGraphicsPath(body, CDrawContext::kPathStroked);
        body->forget();
    }

    CFontRef font = menu->getFont();
    if (font != nullptr)
        context->setFont(font);
    for (int32_t i = 0; i < static_cast<int32_t>(rows.size()); ++i)
    {
        const CMenuItem* item = menu->getEntry(i);
        const CRect& row = rows[static_cast<std::size_t>(i)];
        if (item->isSeparator())
        {
            // Puts the line on a half unit so that it fills one whole unit: a row from 100 to 109
            // gives 104.5, covering 104 to 105.
            const CCoord y = std::floor((row.top + row.bottom) / 2.) + 0.5;
            context->setFrameColor(kBorderColor);
            context->setLineWidth(1.);
            context->drawLine(CPoint(row.left + 8., y), CPoint(row.right - 8., y));
            continue;
        }
        if (i == highlighted)
        {
            if (auto* band = context->createRoundRectGraphicsPath(CRect(row).inset(4., 1.), 4.))
            {
                context->setFillColor(kHighlightColor);
                context->drawGraphicsPath(band, CDrawContext::kPathFilled);
                band->forget();
            }
        }
        const CColor textColor = item->isEnabled() ? kTextColor : kDisabledTextColor;
        if (item->isChecked())
        {
            if (auto* check = context->createGraphicsPath())
            {
                const CCoord cy = (row.top + row.bottom) / 2.;
                check->beginSubpath(CPoint(row.left + 8., cy));
                check->addLine(CPoint(row.left + 11.5, cy + 3.5));
                check->addLine(CPoint(row.left + 17.5, cy - 4.));
                context->setLineStyle(CLineStyle(kLineCapRound, kLineJoinRound));
                context->setLineWidth(1.8);
                context->setFrameColor(textColor);
                context->drawGraphicsPath(check, CDrawContext::kPathStroked);
                // Back to the solid style, or separators further down would be drawn with the
                // check mark's round caps.
                context->setLineStyle(kLineSolid);
                check->forget();
            }
        }
        context->setFontColor(textColor);
        // The text area ends 8 units before the row does, though layout() reserved 16, which
        // leaves the widest title 8 units to spare.
        context->drawString(item->getTitle().data(),
                            CRect(row.left + kCheckColumn, row.top, row.right - 8., row.bottom), kLeftText);
    }
    context->restoreGlobalState();
    setDirty(false);
}

void OptionMenuPopup::onMouseDownEvent(MouseDownEvent& event)
{
    event.consumed = true;
    if (finished)
        return;
    // A press outside dismisses at once, without waiting for the release.
    if (!panel.pointInside(event.mousePosition))
    {
        finish(-1);
        return;
    }
    pressInside = true;
    setHighlighted(entryAt(event.mousePosition));
}

void OptionMenuPopup::onMouseMoveEvent(MouseMoveEvent& event)
{
    event.consumed = true;
    if (!finished)
        setHighlighted(entryAt(event.mousePosition));
}

void OptionMenuPopup::onMouseUpEvent(MouseUpEvent& event)
{
    event.consumed = true;
    // A release counts only after a press inside the panel, so letting go of the button that
    // opened the menu picks nothing. The flag is cleared even if no entry is picked.
    if (finished || !std::exchange(pressInside, false))
        return;
    // The entry under the release decides, not the one pressed: dragging to another entry before
    // letting go picks that one.
    const int32_t index = entryAt(event.mousePosition);
    if (selectable(index))
        finish(index);
}

void OptionMenuPopup::onMouseWheelEvent(MouseWheelEvent& event)
{
    // Swallowed so that views under the popup do not scroll.
    event.consumed = true;
}

void OptionMenuPopup::onKeyboardEvent(KeyboardEvent& event)
{
    // Modal: no key reaches the views below while the menu is shown.
    event.consumed = true;
    if (finished || event.type != EventType::KeyDown)
        return;
    switch (event.virt)
    {
    case VirtualKey::Down:
        moveHighlight(1);
        break;
    case VirtualKey::Up:
        moveHighlight(-1);
        break;
    case VirtualKey::Return:
    case VirtualKey::Enter:
        // With nothing highlighted, Return does nothing and the menu stays open.
        if (selectable(highlighted))
            finish(highlighted);
        break;
    case VirtualKey::Escape:
        finish(-1);
        break;
    default:
        break;
    }
}

bool OptionMenuPopup::removed(CView* parent)
{
    // Taken away without a choice (the frame closes): the menu is released, its callback does not run.
    if (!finished)
    {
        finished = true;
        menu->popupClosed(this, -1);
    }
    return CView::removed(parent);
}

// Shared end of picking and dismissing. The flag is set before removeView(), since removed() would
// otherwise take the removal for a closing frame and report -1 ahead of the real result.
void OptionMenuPopup::finish(int32_t result)
{
    if (finished)
        return;
    finished = true;
    // Both stay alive until the callback is done, whatever it does to the frame.
    SharedPointer<OptionMenuPopup> self(this);
    SharedPointer<COptionMenu> keep(menu);
    CView* restoreFocus = previousFocus;
    if (frame->isChild(this))
        frame->removeView(this, true);
    // The earlier focus view may have left the frame while the menu was open, so it is looked up
    // first, in nested containers too. A view that has taken the focus meanwhile keeps it.
    if (restoreFocus != nullptr && containsView(frame, restoreFocus) && frame->getFocusView() == nullptr)
        frame->setFocusView(restoreFocus);
    // The menu learns the result before the callback runs, because the callback is handed only the
    // menu, not the index.
    keep->popupClosed(this, result);
    if (callback)
    {
        // Moved to a local so that what the callback captured is released at the end of this
        // block, even if something still holds the popup.
        auto run = std::move(callback);
        run(keep.get());
    }
}

} // namespace VSTGUI
