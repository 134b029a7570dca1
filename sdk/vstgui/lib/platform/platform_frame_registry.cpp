// The registry of platform-frame factories; the offscreen platform is always there.
#include "platform_frame_registry.h"

#include "../offscreen/offscreen_platform_frame.h"

#include <map>

namespace VSTGUI
{

namespace
{
std::map<PlatformType, PlatformFrameFactory>& registry()
{
    static std::map<PlatformType, PlatformFrameFactory> factories{
        {PlatformType::kOffscreen,
         [](IPlatformFrameCallback* frame, const CRect& size, void*, IPlatformFrameConfig*)
         { return std::unique_ptr<IPlatformFrame>(new OffscreenPlatformFrame(frame, size)); }},
    };
    return factories;
}
} // namespace

PlatformFrameFactory setPlatformFrameFactory(PlatformType type, PlatformFrameFactory factory)
{
    auto& factories = registry();
    type = resolvePlatformType(type);
    PlatformFrameFactory previous;
    if (auto it = factories.find(type); it != factories.end())
        previous = std::move(it->second);
    if (factory)
        factories[type] = std::move(factory);
    else
        factories.erase(type);
    return previous;
}

const PlatformFrameFactory* findPlatformFrameFactory(PlatformType type)
{
    auto& factories = registry();
    auto it = factories.find(resolvePlatformType(type));
    return it == factories.end() ? nullptr : &it->second;
}

} // namespace VSTGUI
