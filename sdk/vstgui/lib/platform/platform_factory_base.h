// PlatformFactoryBase: what every system's factory shares: the module's instance, timers and ticks.
#pragma once

#include "platform_factory.h"

namespace VSTGUI
{

class PlatformFactoryBase : public IPlatformFactory
{
public:
    explicit PlatformFactoryBase(void* instance) : instance(instance) {}

    std::unique_ptr<IPlatformTimer> createTimer(IPlatformTimerCallback* callback) const noexcept override;
    uint64_t getTicks() const noexcept override;

    /** The module's instance handle given to VSTGUI::init. */
    void* getInstance() const noexcept { return instance; }
    /** How timers are made; the native window platform installs its run loop's. */
    void setTimerFactory(PlatformTimerFactory factory) const noexcept;

private:
    void* instance;
    mutable PlatformTimerFactory timerFactory;
};

namespace Detail
{
/** The factory of the system the layer is built for, made by VSTGUI::init; each system's folder defines
 *  it once (x11/linux_factory.cpp, win32/win32_factory.cpp). */
std::unique_ptr<PlatformFactoryBase> createPlatformFactory(void* instance);
} // namespace Detail

} // namespace VSTGUI
