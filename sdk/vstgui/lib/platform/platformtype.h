// PlatformType: the kinds of parent window a frame can open in.
#pragma once

#include <cstdint>

namespace VSTGUI
{

enum class PlatformType : int32_t
{
    kHWND,
    kWindowRef,
    kNSView,
    kUIView,
    kHWNDTopLevel,
    kX11EmbedWindowID,
    /** No window: the frame draws into an image on request (tests, snapshots). */
    kOffscreen,
    /** The native type of the system: kX11EmbedWindowID on Linux, kHWND on Windows. */
    kDefaultNative = -1,
};

/** kDefaultNative resolved to the native type of this system; other types unchanged. */
PlatformType resolvePlatformType(PlatformType type);

} // namespace VSTGUI
