// IPlatformFactory: the platform layer's services (fonts, timers), and the one factory VSTGUI::init makes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace VSTGUI
{

// Each system's factory lives in that system's folder: win32/win32_factory.h, x11/linux_factory.h.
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

/** The factory made by VSTGUI::init; only valid between init and exit. */
const IPlatformFactory& getPlatformFactory();
/** Null outside init and exit. */
const IPlatformFactory* getPlatformFactoryPointer() noexcept;

} // namespace VSTGUI
