// LinuxFactory: the platform factory on Linux: fontconfig's families and the resource folder's fonts.
#pragma once

#include "../lib/platform/platform_factory_base.h"

namespace VSTGUI
{

class LinuxFactory final : public PlatformFactoryBase
{
public:
    /** Starts the font system that drawing and the enumeration share; the destructor ends it. */
    explicit LinuxFactory(void* instance);
    ~LinuxFactory() noexcept override;

    bool getAllFontFamilies(const FontFamilyCallback& callback) const noexcept override;
    const LinuxFactory* asLinuxFactory() const noexcept override { return this; }

    /** The folder whose "Fonts" subfolder's font files become available to drawing and to the enumeration. */
    void setResourcePath(const std::string& path) const noexcept;
    const std::string& getResourcePath() const noexcept;

private:
    mutable std::string resourcePath;
};

} // namespace VSTGUI
