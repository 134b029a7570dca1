// CMenuItem: one entry of an option menu, with its title and its flags (checked, disabled, separator).
#include "cmenuitem.h"

namespace VSTGUI
{

CMenuItem::CMenuItem(const UTF8String& title, int32_t flags, int32_t tag)
    : title(title), flags(flags), tag(tag)
{
}

} // namespace VSTGUI
