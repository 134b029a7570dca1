// The test for the editor's one platform type, shared by both systems.
#include "framework/gui/editor_platform.h"

#include <cstring>

namespace kiv::gui
{

bool isEditorPlatformType(Steinberg::FIDString type)
{
    return type != nullptr && std::strcmp(type, kEditorPlatformType) == 0;
}

} // namespace kiv::gui
