// VSTGUI::init and VSTGUI::exit: the platform factory, the font system, the default fonts and the native
// platform.
#include "vstgui_init.h"

#include "lib/cairo/font_system.h"
#include "lib/cfont.h"
#include "lib/platform/native_platform.h"
#include "lib/platform/platform_factory.h"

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
    auto* factory = new LinuxFactory(instance);
    slot = factory;
    Cairo::FontSystem::instance();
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
    delete slot;
    slot = nullptr;
    Cairo::FontSystem::shutdown();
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
