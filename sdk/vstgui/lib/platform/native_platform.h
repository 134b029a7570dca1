// The hooks through which VSTGUI::init and VSTGUI::exit start and stop the native window platform.
#pragma once

#include "platformtype.h"

namespace VSTGUI
{

class PlatformFactoryBase;

/** The window type of this system, which PlatformType::kDefaultNative stands for. */
PlatformType nativePlatformType();

/** Installs the native platform: its frame factory (setPlatformFrameFactory) and timer factory. */
void initNativePlatform(const PlatformFactoryBase& factory);
/** Removes what initNativePlatform installed. */
void exitNativePlatform();

} // namespace VSTGUI
