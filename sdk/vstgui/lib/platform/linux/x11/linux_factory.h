// LinuxFactory: the platform factory on Linux: fontconfig's families and the resource folder's fonts.
#pragma once

#include "../../../platform/platform_factory_base.h"

namespace VSTGUI
{

class LinuxFactory final : public PlatformFactoryBase
{
public:
    /** Starts the font system that drawing and the enumeration share; the destructor ends it. */
    explicit LinuxFactory(void* instance);
    ~LinuxFactory() noexcept override;

    const LinuxFactory* asLinuxFactory() const noexcept override { return this; }

    /** The folder whose "Fonts" subfolder's font files become available to drawing and to the enumeration. */
    void setResourcePath(const std::string& path) const noexcept { setResourceFolder(path); }
    const std::string& getResourcePath() const noexcept { return getResourceFolder(); }

private:
    void enumerateFontFamilies(const FontFamilyCallback& callback) const override;
    void addResourceFonts(const std::string& path) const override;
};

} // namespace VSTGUI
