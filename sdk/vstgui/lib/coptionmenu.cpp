// COptionMenu: a list of entries that pops up over a frame and reports the entry the user picked.
#include "coptionmenu.h"

#include "cframe.h"
#include "option_menu_popup.h"

namespace VSTGUI
{

// Keeps an ordered list of entries and shows them through an OptionMenuPopup view added to a
// frame. One showing is allowed at a time: activePopup marks it from popup() until popupClosed()
// clears it and stores the result for getLastResult(). Text entries and separators are added
// through the overload that takes an item, which settles ownership and position.
COptionMenu::COptionMenu() : COptionMenu(CRect()) {}

COptionMenu::COptionMenu(const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background)
    : CControl(size, listener, tag, background), font(kSystemFont)
{
}

COptionMenu::~COptionMenu() noexcept = default;

CMenuItem* COptionMenu::addEntry(CMenuItem* item, int32_t index)
{
    if (item == nullptr)
        return nullptr;
    // The false adopts the caller's reference instead of adding another, so the list now holds it.
    SharedPointer<CMenuItem> owned(item, false);
    // With three entries, index 1 inserts before the second one, while -1 or 3 appends.
    if (index < 0 || index >= getNbEntries())
        entries.push_back(owned);
    else
        entries.insert(entries.begin() + index, owned);
    return item;
}

CMenuItem* COptionMenu::addEntry(UTF8StringPtr title, int32_t index, int32_t itemFlags)
{
    // A title of "-" makes a separator, as VSTGUI's menus do.
    if (title != nullptr && title[0] == '-' && title[1] == '\0')
        return addSeparator(index);
    return addEntry(new CMenuItem(UTF8String(title), itemFlags), index);
}

CMenuItem* COptionMenu::addSeparator(int32_t index)
{
    return addEntry(new CMenuItemSeparator(), index);
}

bool COptionMenu::removeEntry(int32_t index)
{
    if (index < 0 || index >= getNbEntries())
        return false;
    entries.erase(entries.begin() + index);
    return true;
}

void COptionMenu::removeAllEntry()
{
    entries.clear();
}

CMenuItem* COptionMenu::getEntry(int32_t index) const
{
    if (index < 0 || index >= getNbEntries())
        return nullptr;
    return entries[static_cast<std::size_t>(index)].get();
}

bool COptionMenu::popup(CFrame* frame, const CPoint& frameLocation, const PopupCallback& callback)
{
    if (frame == nullptr || entries.empty() || activePopup != nullptr)
        return false;
    lastResult = -1;
    auto* view = new OptionMenuPopup(this, frame, frameLocation, callback);
    // Set before the view joins the frame, so popupClosed() can already recognize this popup.
    activePopup = view;
    if (!frame->addView(view))
    {
        // A refused view is released here and the mark cleared, so a later call can try again.
        activePopup = nullptr;
        view->forget();
        return false;
    }
    view->activate();
    return true;
}

void COptionMenu::setFont(CFontRef newFont)
{
    font = newFont;
}

void COptionMenu::popupClosed(OptionMenuPopup* popup, int32_t result)
{
    // A report from a popup that is not the current one must not change the result or the mark.
    if (popup != activePopup)
        return;
    activePopup = nullptr;
    lastResult = result;
}

} // namespace VSTGUI
