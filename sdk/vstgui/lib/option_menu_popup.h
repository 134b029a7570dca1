// OptionMenuPopup: the modal overlay that shows an option menu inside its frame and lets the user pick an
// entry.
#pragma once

#include "cframe.h"
#include "coptionmenu.h"
#include "cview.h"

#include <vector>

namespace VSTGUI
{

/** Covers the whole frame so that every click and key goes to the menu while it is shown: a click on an
    entry picks it, a click outside dismisses; Up and Down move over the selectable entries, Return picks,
    Escape dismisses. */
class OptionMenuPopup : public CView
{
public:
    OptionMenuPopup(COptionMenu* menu, CFrame* frame, const CPoint& location,
                    COptionMenu::PopupCallback callback);
    ~OptionMenuPopup() noexcept override;

    /** The panel in frame coordinates. */
    const CRect& getPanelRect() const { return panel; }
    /** The rectangle of an entry in frame coordinates (empty for an index out of range). */
    CRect getEntryRect(int32_t index) const;
    /** The highlighted entry, -1 when none. */
    int32_t getHighlighted() const { return highlighted; }

    /** Takes the keyboard focus; called once the popup is in the frame. */
    void activate();

    void draw(CDrawContext* context) override;
    void onMouseDownEvent(MouseDownEvent& event) override;
    void onMouseMoveEvent(MouseMoveEvent& event) override;
    void onMouseUpEvent(MouseUpEvent& event) override;
    void onMouseWheelEvent(MouseWheelEvent& event) override;
    void onKeyboardEvent(KeyboardEvent& event) override;
    bool removed(CView* parent) override;

private:
    void layout(const CPoint& location);
    int32_t entryAt(const CPoint& where) const;
    bool selectable(int32_t index) const;
    void setHighlighted(int32_t index);
    void moveHighlight(int32_t direction);
    /** Takes the popup out of the frame and reports the result once: index or -1. */
    void finish(int32_t result);

    SharedPointer<COptionMenu> menu;
    CFrame* frame;
    COptionMenu::PopupCallback callback;
    CView* previousFocus;
    CRect panel;
    std::vector<CRect> rows;
    int32_t highlighted{-1};
    bool pressInside{false};
    bool finished{false};
};

} // namespace VSTGUI
