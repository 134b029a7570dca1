// VSTGUI::init and VSTGUI::exit: the system's platform factory, the default fonts and the native platform.
#include "vstgui_init.h"

#include "lib/platform/static_mutex.h"

#include "lib/cfont.h"
#include "lib/platform/native_platform.h"
#include "lib/platform/platform_factory_base.h"

#include <atomic>
#include <mutex>

namespace VSTGUI
{

namespace Detail
{
IPlatformFactory*& platformFactorySlot();
}

namespace
{
// Start, stop and the frames open meanwhile, from any thread. Trivially destructible: a host may stop the
// layer from its exit-time clean-up, after the library's static destructors have run.
constinit StaticMutex lock;
constinit int32_t openFrames = 0;
constinit bool exitPending = false;
constinit uint64_t starts = 0;
// Written under the lock, read by anyone: what a start set up lasts as long as this number.
constinit std::atomic<uint64_t> runningStart{0};

void stop()
{
    auto*& slot = Detail::platformFactorySlot();
    exitPending = false;
    runningStart.store(0, std::memory_order_release);
    exitNativePlatform();
    releaseDefaultFonts();
    IPlatformFactory* factory = slot;
    slot = nullptr;
    delete factory;
}
} // namespace

void init(void* instance)
{
    const std::lock_guard guard(lock);
    ++Testing::layerStatistics().initCalls;
    // A start while a stop waits for the last frame: the layer simply stays.
    exitPending = false;
    auto*& slot = Detail::platformFactorySlot();
    if (slot)
        return;
    // The system's factory starts its font system; its destructor ends it again.
    PlatformFactoryBase* factory = Detail::createPlatformFactory(instance).release();
    slot = factory;
    createDefaultFonts();
    initNativePlatform(*factory);
    runningStart.store(++starts, std::memory_order_release);
}

void exit()
{
    const std::lock_guard guard(lock);
    ++Testing::layerStatistics().exitCalls;
    if (!Detail::platformFactorySlot())
        return;
    // Open frames keep the layer until the last one closes: their windows still call into it.
    if (openFrames > 0)
        exitPending = true;
    else
        stop();
}

void exitAtUnload()
{
    const std::lock_guard guard(lock);
    ++Testing::layerStatistics().exitCalls;
    auto*& slot = Detail::platformFactorySlot();
    if (!slot)
        return;
    exitPending = false;
    runningStart.store(0, std::memory_order_release);
    exitNativePlatform();
    // The default fonts are names only; the factory, and the system's drawing factories it would release,
    // are left on purpose: nothing calls into them any more.
    releaseDefaultFonts();
    slot = nullptr;
}

uint64_t runningLayerStart() noexcept
{
    return runningStart.load(std::memory_order_acquire);
}

namespace Detail
{
void frameOpened()
{
    const std::lock_guard guard(lock);
    ++openFrames;
}

void frameClosed()
{
    const std::lock_guard guard(lock);
    if (--openFrames == 0 && exitPending && platformFactorySlot())
        stop();
}
} // namespace Detail

namespace Testing
{
LayerStatistics& layerStatistics()
{
    static constinit LayerStatistics statistics;
    return statistics;
}

bool exitWaitsForFrames()
{
    const std::lock_guard guard(lock);
    return exitPending;
}

void resetLayerStatistics()
{
    layerStatistics() = {};
}
} // namespace Testing

} // namespace VSTGUI
