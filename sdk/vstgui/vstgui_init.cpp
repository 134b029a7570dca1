// VSTGUI::init and VSTGUI::exit: the system's platform factory, the default fonts and the native platform.
#include "vstgui_init.h"

#include "lib/cfont.h"
#include "lib/platform/native_platform.h"
#include "lib/platform/platform_factory_base.h"

namespace VSTGUI
{

namespace Detail
{
IPlatformFactory*& platformFactorySlot();
}

void init(void* instance)
{
    ++Testing::layerStatistics().initCalls;
    auto*& slot = Detail::platformFactorySlot();
    if (slot)
        return;
    // The system's factory starts its font system; its destructor ends it again.
    PlatformFactoryBase* factory = Detail::createPlatformFactory(instance).release();
    slot = factory;
    createDefaultFonts();
    initNativePlatform(*factory);
}

void exit()
{
    ++Testing::layerStatistics().exitCalls;
    auto*& slot = Detail::platformFactorySlot();
    if (!slot)
        return;
    exitNativePlatform();
    releaseDefaultFonts();
    IPlatformFactory* factory = slot;
    slot = nullptr;
    delete factory;
}

namespace Testing
{
LayerStatistics& layerStatistics()
{
    static LayerStatistics statistics;
    return statistics;
}

void resetLayerStatistics()
{
    layerStatistics() = {};
}
} // namespace Testing

} // namespace VSTGUI
