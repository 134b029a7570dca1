// The hooks through which VSTGUI::init and VSTGUI::exit start and stop the native window platform.
#pragma once

namespace VSTGUI
{

class LinuxFactory;

/** Installs the native platform: its frame factory (setPlatformFrameFactory) and timer factory. */
void initNativePlatform(const LinuxFactory& factory);
/** Removes what initNativePlatform installed. */
void exitNativePlatform();

} // namespace VSTGUI
