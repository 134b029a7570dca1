// The slot that holds the platform factory between VSTGUI::init and VSTGUI::exit.
#include "platform_factory.h"

#include <stdexcept>

namespace VSTGUI
{

namespace Detail
{
IPlatformFactory*& platformFactorySlot()
{
    static IPlatformFactory* factory = nullptr;
    return factory;
}
} // namespace Detail

const IPlatformFactory* getPlatformFactoryPointer() noexcept
{
    return Detail::platformFactorySlot();
}

const IPlatformFactory& getPlatformFactory()
{
    auto* factory = Detail::platformFactorySlot();
    if (!factory)
        throw std::logic_error("VSTGUI::getPlatformFactory called outside VSTGUI::init and VSTGUI::exit");
    return *factory;
}

} // namespace VSTGUI
