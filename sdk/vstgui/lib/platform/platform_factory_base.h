// PlatformFactoryBase: what every system's factory shares: the module's instance, timers, ticks, the font
// family enumeration and the resource folder.
#pragma once

#include "platform_factory.h"

#include <string>

namespace VSTGUI
{

class PlatformFactoryBase : public IPlatformFactory
{
public:
    explicit PlatformFactoryBase(void* instance) : instance(instance) {}

    /** Counts the enumeration and answers false when the system's enumeration throws. */
    bool getAllFontFamilies(const FontFamilyCallback& callback) const noexcept final;
    std::unique_ptr<IPlatformTimer> createTimer(IPlatformTimerCallback* callback) const noexcept override;
    uint64_t getTicks() const noexcept override;

    /** The module's instance handle given to VSTGUI::init. */
    void* getInstance() const noexcept { return instance; }
    /** How timers are made; the native window platform installs its run loop's. */
    void setTimerFactory(PlatformTimerFactory factory) const noexcept;

protected:
    /** The system's families, then those of the resource folder's fonts. */
    virtual void enumerateFontFamilies(const FontFamilyCallback& callback) const = 0;
    /** Keeps the folder and adds the font files of its "Fonts" subfolder; a folder that cannot be read adds
     *  none, and drawing keeps the system's. Each system's factory offers it under its own public name. */
    void setResourceFolder(const std::string& path) const noexcept;
    const std::string& getResourceFolder() const noexcept { return resourceFolder; }
    /** Adds the "Fonts" subfolder of a folder that is not empty. */
    virtual void addResourceFonts(const std::string& path) const = 0;

private:
    void* instance;
    mutable std::string resourceFolder;
    mutable PlatformTimerFactory timerFactory;
};

namespace Detail
{
/** The factory of the system the layer is built for, made by VSTGUI::init; each system's folder defines
 *  it once (x11/linux_factory.cpp, win32/win32_factory.cpp). */
std::unique_ptr<PlatformFactoryBase> createPlatformFactory(void* instance);
} // namespace Detail

} // namespace VSTGUI
