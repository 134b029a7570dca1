// The module's own handle on Windows: the image base of the module this code is linked into.
#include "framework/gui/module_handle.h"

#include <windows.h>

// The linker's symbol for the image base, which is the module's instance handle: right in the DLL and in a
// test program alike, with no module entry needed.
extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace kiv::gui
{

void* moduleHandle()
{
    return &__ImageBase;
}

} // namespace kiv::gui
