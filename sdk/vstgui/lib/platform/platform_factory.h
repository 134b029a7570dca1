// IPlatformFactory: the platform layer's services (fonts, timers); LinuxFactory adds the resource folder.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace VSTGUI
{

class Win32Factory;
class LinuxFactory;

/** Called once per family name; return false to stop the enumeration. */
using FontFamilyCallback = std::function<bool(const std::string&)>;

class IPlatformTimerCallback
{
public:
    virtual ~IPlatformTimerCallback() noexcept = default;
    virtual void fire() = 0;
};

class IPlatformTimer
{
public:
    virtual ~IPlatformTimer() noexcept = default;
    virtual bool start(uint32_t periodMs) = 0;
    virtual bool stop() = 0;
};

/** Makes a platform timer that calls the callback on the UI thread; null when there is no run loop. */
using PlatformTimerFactory = std::function<std::unique_ptr<IPlatformTimer>(IPlatformTimerCallback* callback)>;

class IPlatformFactory
{
public:
    virtual ~IPlatformFactory() noexcept = default;

    /** Every font family known to drawing, the resource folder's fonts included. */
    virtual bool getAllFontFamilies(const FontFamilyCallback& callback) const noexcept = 0;
    virtual std::unique_ptr<IPlatformTimer> createTimer(IPlatformTimerCallback* callback) const noexcept = 0;
    virtual uint64_t getTicks() const noexcept = 0;

    virtual const Win32Factory* asWin32Factory() const noexcept { return nullptr; }
    virtual const LinuxFactory* asLinuxFactory() const noexcept { return nullptr; }
};

class LinuxFactory final : public IPlatformFactory
{
public:
    explicit LinuxFactory(void* instance);
    ~LinuxFactory() noexcept override;

    bool getAllFontFamilies(const FontFamilyCallback& callback) const noexcept override;
    std::unique_ptr<IPlatformTimer> createTimer(IPlatformTimerCallback* callback) const noexcept override;
    uint64_t getTicks() const noexcept override;
    const LinuxFactory* asLinuxFactory() const noexcept override { return this; }

    /** The module's instance handle given to VSTGUI::init. */
    void* getInstance() const noexcept { return instance; }
    /** The folder whose "Fonts" subfolder's font files become available to drawing and to the enumeration. */
    void setResourcePath(const std::string& path) const noexcept;
    const std::string& getResourcePath() const noexcept;
    /** How timers are made; the native window platform installs its run loop's. */
    void setTimerFactory(PlatformTimerFactory factory) const noexcept;

private:
    void* instance;
};

/** The factory made by VSTGUI::init; only valid between init and exit. */
const IPlatformFactory& getPlatformFactory();
/** Null outside init and exit. */
const IPlatformFactory* getPlatformFactoryPointer() noexcept;

} // namespace VSTGUI
