// LinuxFactory: font families from the shared font system, the resource folder's fonts, and timers.
#include "platform_factory.h"

#include "../../vstgui_init.h"
#include "../cairo/font_system.h"

#include <chrono>
#include <filesystem>
#include <stdexcept>

namespace VSTGUI
{

namespace
{
struct LinuxFactoryState
{
    std::string resourcePath;
    PlatformTimerFactory timerFactory;
};

LinuxFactoryState& state()
{
    static LinuxFactoryState s;
    return s;
}
} // namespace

LinuxFactory::LinuxFactory(void* instance) : instance(instance) {}

LinuxFactory::~LinuxFactory() noexcept
{
    state() = {};
}

bool LinuxFactory::getAllFontFamilies(const FontFamilyCallback& callback) const noexcept
{
    try
    {
        ++Testing::layerStatistics().fontFamilyEnumerations;
        Cairo::FontSystem::instance().enumerateFamilies(callback);
        return true;
    }
    catch (...)
    {
        return false;
    }
}

std::unique_ptr<IPlatformTimer> LinuxFactory::createTimer(IPlatformTimerCallback* callback) const noexcept
{
    try
    {
        if (!callback || !state().timerFactory)
            return nullptr;
        return state().timerFactory(callback);
    }
    catch (...)
    {
        return nullptr;
    }
}

uint64_t LinuxFactory::getTicks() const noexcept
{
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void LinuxFactory::setResourcePath(const std::string& path) const noexcept
{
    try
    {
        state().resourcePath = path;
        if (path.empty())
            return;
        const auto fonts = std::filesystem::path(path) / "Fonts";
        std::error_code ec;
        if (std::filesystem::is_directory(fonts, ec))
            Cairo::FontSystem::instance().addFontFolder(fonts.string());
    }
    catch (...)
    {
        // A folder that cannot be read adds no fonts; drawing falls back to the system's.
    }
}

const std::string& LinuxFactory::getResourcePath() const noexcept
{
    return state().resourcePath;
}

void LinuxFactory::setTimerFactory(PlatformTimerFactory factory) const noexcept
{
    state().timerFactory = std::move(factory);
}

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
