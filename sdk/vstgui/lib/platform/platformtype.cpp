// Resolution of the default native platform type.
#include "platformtype.h"

#include "native_platform.h"

namespace VSTGUI
{

PlatformType resolvePlatformType(PlatformType type)
{
    return type == PlatformType::kDefaultNative ? nativePlatformType() : type;
}

} // namespace VSTGUI
