// The registry of platform-frame factories: one slot per platform type, the offscreen platform always there.
#include "platform_frame_registry.h"

#include "../offscreen/offscreen_platform_frame.h"

#include <atomic>
#include <iterator>

namespace VSTGUI
{

namespace
{
std::unique_ptr<IPlatformFrame> makeOffscreenFrame(IPlatformFrameCallback* frame, const CRect& size, void*,
                                                   IPlatformFrameConfig*)
{
    return std::unique_ptr<IPlatformFrame>(new OffscreenPlatformFrame(frame, size));
}

// Constant-initialised and trivially destructible: a host may open or close frames from its exit-time
// clean-up, after the library's static destructors have run, and from any thread.
constinit std::atomic<PlatformFrameFactory> slots[] = {
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &makeOffscreenFrame,
};
static_assert(std::size(slots) == static_cast<std::size_t>(PlatformType::kOffscreen) + 1);

std::atomic<PlatformFrameFactory>* slotOf(PlatformType type)
{
    const auto index = static_cast<std::size_t>(resolvePlatformType(type));
    return index < std::size(slots) ? &slots[index] : nullptr;
}
} // namespace

PlatformFrameFactory setPlatformFrameFactory(PlatformType type, PlatformFrameFactory factory)
{
    auto* slot = slotOf(type);
    return slot ? slot->exchange(factory) : nullptr;
}

PlatformFrameFactory findPlatformFrameFactory(PlatformType type)
{
    const auto* slot = slotOf(type);
    return slot ? slot->load() : nullptr;
}

} // namespace VSTGUI
