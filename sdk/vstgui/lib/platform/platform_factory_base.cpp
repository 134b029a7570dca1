// PlatformFactoryBase: timers from the factory the native platform installed, ticks from the steady clock.
#include "platform_factory_base.h"

#include <chrono>

namespace VSTGUI
{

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
