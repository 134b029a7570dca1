// The hooks through which VSTGUI::init and VSTGUI::exit start and stop the native window platform.
#pragma once

namespace VSTGUI
{

class PlatformFactoryBase;

/** Installs the native platform: its frame factory (setPlatformFrameFactory) and timer factory. */
void initNativePlatform(const PlatformFactoryBase& factory);
/** Removes what initNativePlatform installed. */
void exitNativePlatform();

} // namespace VSTGUI
