// The module's own handle on Linux, read from the module entry when the program links one.
#include "framework/gui/module_handle.h"

// Defined by the module entry; weak, so that programs without one (tests, tools) still link and read null.
extern void* moduleHandle __attribute__((weak));

namespace kiv::gui
{

void* moduleHandle()
{
    return &::moduleHandle != nullptr ? ::moduleHandle : nullptr;
}

} // namespace kiv::gui
