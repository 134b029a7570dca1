// Win32Factory: font families from DirectWrite's collections, the resource folder's fonts, and the factory
// that VSTGUI::init makes on Windows.
#include "win32_factory.h"

#include "../../../../vstgui_init.h"
#include "../direct2d/direct2d_factories.h"
#include "../direct2d/font_registry.h"

namespace VSTGUI
{

Win32Factory::Win32Factory(void* instance) : PlatformFactoryBase(instance)
{
    Direct2D::FontRegistry::instance();
}

Win32Factory::~Win32Factory() noexcept
{
    Direct2D::FontRegistry::shutdown();
    Direct2D::releaseFactories();
}

void Win32Factory::enumerateFontFamilies(const FontFamilyCallback& callback) const
{
    Direct2D::FontRegistry::instance().enumerateFamilies(callback);
}

void Win32Factory::addResourceFonts(const std::string& utf8Path) const
{
    const char last = utf8Path.back();
    const std::string separator = last == '\\' || last == '/' ? "" : "\\";
    // A folder without readable fonts adds none.
    Direct2D::FontRegistry::instance().addFontFolder(utf8Path + separator + "Fonts\\");
}

namespace Detail
{
std::unique_ptr<PlatformFactoryBase> createPlatformFactory(void* instance)
{
    return std::make_unique<Win32Factory>(instance);
}
} // namespace Detail

namespace Testing
{
void setSystemFontsEnabled(bool state)
{
    if (!getPlatformFactoryPointer())
        Direct2D::FontRegistry::shutdown();
    Direct2D::FontRegistry::setSystemFontsEnabled(state);
}
} // namespace Testing

} // namespace VSTGUI
