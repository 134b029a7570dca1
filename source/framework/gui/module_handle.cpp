// The module's own handle, read from the module entry when the program links one.
#include "framework/gui/module_handle.h"

#ifdef _WIN32
#include <windows.h>
// The image base of the module this code is linked into, which is its instance handle.
extern "C" IMAGE_DOS_HEADER __ImageBase;
#else
// Defined by the module entry; weak, so that programs without one (tests, tools) still link and read null.
extern void* moduleHandle __attribute__((weak));
#endif

namespace kiv::gui
{

void* moduleHandle()
{
#ifdef _WIN32
    return &__ImageBase;
#else
    return &::moduleHandle != nullptr ? ::moduleHandle : nullptr;
#endif
}

} // namespace kiv::gui
