// LinuxFactory: font families from the shared font system, the resource folder's fonts, and the factory that
// VSTGUI::init makes on Linux.
#include "linux_factory.h"

#include "../../../../vstgui_init.h"
#include "../cairo/font_system.h"

#include <filesystem>

namespace VSTGUI
{

LinuxFactory::LinuxFactory(void* instance) : PlatformFactoryBase(instance)
{
    Cairo::FontSystem::instance();
}

LinuxFactory::~LinuxFactory() noexcept
{
    Cairo::FontSystem::shutdown();
}

void LinuxFactory::enumerateFontFamilies(const FontFamilyCallback& callback) const
{
    Cairo::FontSystem::instance().enumerateFamilies(callback);
}

void LinuxFactory::addResourceFonts(const std::string& path) const
{
    const auto fonts = std::filesystem::path(path) / "Fonts";
    std::error_code ec;
    if (std::filesystem::is_directory(fonts, ec))
        Cairo::FontSystem::instance().addFontFolder(fonts.string());
}

namespace Detail
{
std::unique_ptr<PlatformFactoryBase> createPlatformFactory(void* instance)
{
    return std::make_unique<LinuxFactory>(instance);
}
} // namespace Detail

namespace Testing
{
void setSystemFontsEnabled(bool state)
{
    // The switch reaches the next font system made; one left from measuring outside init would keep the old.
    if (!getPlatformFactoryPointer())
        Cairo::FontSystem::shutdown();
    Cairo::FontSystem::setSystemFontsEnabled(state);
}
} // namespace Testing

} // namespace VSTGUI
