// COptionMenu: a list of entries that pops up over a frame and reports the entry the user picked.
#pragma once

#include "ccontrol.h"
#include "cfont.h"
#include "cmenuitem.h"

#include <functional>
#include <vector>

namespace VSTGUI
{

class CFrame;
class OptionMenuPopup;

class COptionMenu : public CControl
{
public:
    using PopupCallback = std::function<void(COptionMenu*)>;

    COptionMenu();
    explicit COptionMenu(const CRect& size, IControlListener* listener = nullptr, int32_t tag = -1,
                         CBitmap* background = nullptr);
    ~COptionMenu() noexcept override;

    /** Takes over the caller's reference to the item; index -1 (or past the end) appends. */
    CMenuItem* addEntry(CMenuItem* item, int32_t index = -1);
    CMenuItem* addEntry(UTF8StringPtr title, int32_t index = -1, int32_t itemFlags = CMenuItem::kNoFlags);
    CMenuItem* addSeparator(int32_t index = -1);
    bool removeEntry(int32_t index);
    void removeAllEntry();
    int32_t getNbEntries() const { return static_cast<int32_t>(entries.size()); }
    /** Null for an index out of range. */
    CMenuItem* getEntry(int32_t index) const;

    /** The index of the entry picked at the last showing, -1 when it was dismissed (or never shown). */
    int32_t getLastResult() const { return lastResult; }

    /** Shows the menu over the frame with its top-left corner at frameLocation (frame coordinates), moved
        inside the frame where it would stick out. The callback runs once, when an entry is picked or the
        menu is dismissed; the menu stays alive until then. False when it cannot be shown (no frame, no
        entries, already showing). */
    bool popup(CFrame* frame, const CPoint& frameLocation, const PopupCallback& callback = {});
    bool isPopupOpen() const { return activePopup != nullptr; }

    /** The font of the entries; the system font by default. */
    void setFont(CFontRef newFont);
    CFontRef getFont() const { return font; }

    CView* newCopy() const override { return nullptr; }

private:
    friend class OptionMenuPopup;
    void popupClosed(OptionMenuPopup* popup, int32_t result);

    std::vector<SharedPointer<CMenuItem>> entries;
    int32_t lastResult{-1};
    SharedPointer<CFontDesc> font;
    OptionMenuPopup* activePopup{nullptr};
};

} // namespace VSTGUI
