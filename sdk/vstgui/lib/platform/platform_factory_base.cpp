// PlatformFactoryBase: timers from the factory the native platform installed, ticks from the steady clock,
// and the guarded parts of the font enumeration and the resource folder.
#include "platform_factory_base.h"

#include "../../vstgui_init.h"

#include <chrono>

namespace VSTGUI
{

bool PlatformFactoryBase::getAllFontFamilies(const FontFamilyCallback& callback) const noexcept
{
    try
    {
        ++Testing::layerStatistics().fontFamilyEnumerations;
        enumerateFontFamilies(callback);
        return true;
    }
    catch (...)
    {
        return false;
    }
}

void PlatformFactoryBase::setResourceFolder(const std::string& path) const noexcept
{
    try
    {
        resourceFolder = path;
        if (!path.empty())
            addResourceFonts(path);
    }
    catch (...)
    {
        // No memory, or a folder that cannot be read: no fonts are added.
    }
}

std::unique_ptr<IPlatformTimer>
PlatformFactoryBase::createTimer(IPlatformTimerCallback* callback) const noexcept
{
    try
    {
        if (!callback || !timerFactory)
            return nullptr;
        return timerFactory(callback);
    }
    catch (...)
    {
        return nullptr;
    }
}

uint64_t PlatformFactoryBase::getTicks() const noexcept
{
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void PlatformFactoryBase::setTimerFactory(PlatformTimerFactory factory) const noexcept
{
    timerFactory = std::move(factory);
}

} // namespace VSTGUI
