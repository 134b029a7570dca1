// CMenuItem: one entry of an option menu, with its title and its flags (checked, disabled, separator).
#pragma once

#include "cstring.h"
#include "vstguibase.h"

#include <cstdint>

namespace VSTGUI
{

class CMenuItem : public CBaseObject
{
public:
    enum Flags : int32_t
    {
        kNoFlags = 0,
        kDisabled = 1 << 0,
        kTitle = 1 << 1,
        kChecked = 1 << 2,
        kSeparator = 1 << 3,
    };

    explicit CMenuItem(const UTF8String& title, int32_t flags = kNoFlags, int32_t tag = -1);
    ~CMenuItem() noexcept override = default;

    const UTF8String& getTitle() const { return title; }
    void setTitle(const UTF8String& newTitle) { title = newTitle; }
    int32_t getFlags() const { return flags; }
    int32_t getTag() const { return tag; }
    void setTag(int32_t newTag) { tag = newTag; }

    bool isEnabled() const { return (flags & kDisabled) == 0; }
    bool isChecked() const { return (flags & kChecked) != 0; }
    bool isSeparator() const { return (flags & kSeparator) != 0; }
    bool isTitle() const { return (flags & kTitle) != 0; }
    void setEnabled(bool state = true) { setFlag(kDisabled, !state); }
    void setChecked(bool state = true) { setFlag(kChecked, state); }
    void setIsTitle(bool state = true) { setFlag(kTitle, state); }
    /** Whether choosing the entry can lead anywhere: not a separator, a title or disabled. */
    bool isSelectable() const { return (flags & (kDisabled | kSeparator | kTitle)) == 0; }

private:
    void setFlag(int32_t flag, bool state) { flags = state ? (flags | flag) : (flags & ~flag); }

    UTF8String title;
    int32_t flags;
    int32_t tag;
};

/** The separator line between groups of entries. */
class CMenuItemSeparator : public CMenuItem
{
public:
    CMenuItemSeparator() : CMenuItem("", kSeparator) {}
};

} // namespace VSTGUI
