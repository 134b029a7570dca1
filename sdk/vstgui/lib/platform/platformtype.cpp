// Resolution of the default native platform type.
#include "platformtype.h"

namespace VSTGUI
{

PlatformType resolvePlatformType(PlatformType type)
{
    return type == PlatformType::kDefaultNative ? PlatformType::kX11EmbedWindowID : type;
}

} // namespace VSTGUI
