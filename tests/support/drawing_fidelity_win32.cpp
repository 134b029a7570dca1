// On Windows Direct2D antialiases shapes and draws caps; Wine's Direct2D does neither (its ntdll exports
// wine_get_version).
#include "drawing_fidelity.h"

#include <windows.h>

namespace kiv::test
{

DrawingFidelity drawingFidelity()
{
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    const bool wine = ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
    return {!wine, !wine};
}

} // namespace kiv::test
