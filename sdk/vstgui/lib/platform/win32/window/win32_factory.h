// Win32Factory: the platform factory on Windows: DirectWrite's families and the resource folder's fonts.
#pragma once

#include "../../../platform/platform_factory_base.h"

namespace VSTGUI
{

class Win32Factory final : public PlatformFactoryBase
{
public:
    /** instance: the module's HINSTANCE. Starts the font registry that drawing and the enumeration share;
     *  the destructor ends it. */
    explicit Win32Factory(void* instance);
    ~Win32Factory() noexcept override;

    const Win32Factory* asWin32Factory() const noexcept override { return this; }

    /** utf8Path: a folder whose "Fonts" subfolder's font files become available to drawing and to the
     *  enumeration. Spaces and characters beyond ASCII are fine. */
    void setResourceBasePath(const std::string& utf8Path) const noexcept { setResourceFolder(utf8Path); }
    const std::string& getResourceBasePath() const noexcept { return getResourceFolder(); }

private:
    void enumerateFontFamilies(const FontFamilyCallback& callback) const override;
    void addResourceFonts(const std::string& utf8Path) const override;
};

} // namespace VSTGUI
