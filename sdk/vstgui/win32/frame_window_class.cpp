// The frame windows' class, registered once per module under a name derived from the module's address.
#include "frame_window_class.h"

#include <cwchar>

// The linker's symbol for the image base of the module this code is linked into: its instance handle.
extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace VSTGUI::Win32
{

namespace
{
struct ClassState
{
    wchar_t name[48]{};
    bool registered{false};
};

ClassState& state()
{
    static ClassState s;
    return s;
}
} // namespace

HINSTANCE moduleInstance()
{
    return reinterpret_cast<HINSTANCE>(&__ImageBase);
}

const wchar_t* frameWindowClassName()
{
    ClassState& s = state();
    if (s.name[0] == L'\0')
        std::swprintf(s.name, sizeof(s.name) / sizeof(s.name[0]), L"VSTGUI.Frame.%016llX",
                      static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(moduleInstance())));
    return s.name;
}

bool ensureFrameWindowClass(WNDPROC windowProcedure)
{
    ClassState& s = state();
    if (s.registered)
        return true;
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    // No background brush and no class DC: every pixel comes from the frame's painting.
    windowClass.style = 0;
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = moduleInstance();
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.lpszClassName = frameWindowClassName();
    if (RegisterClassExW(&windowClass) == 0)
    {
        // A class left behind by an earlier start of this module (a frame window outlived its exit) serves.
        WNDCLASSEXW existing{};
        existing.cbSize = sizeof(existing);
        if (GetClassInfoExW(moduleInstance(), frameWindowClassName(), &existing) == 0)
            return false;
    }
    s.registered = true;
    return true;
}

bool frameWindowClassRegistered()
{
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof(existing);
    return GetClassInfoExW(moduleInstance(), frameWindowClassName(), &existing) != 0;
}

void unregisterFrameWindowClass()
{
    ClassState& s = state();
    if (!s.registered)
        return;
    if (UnregisterClassW(frameWindowClassName(), moduleInstance()) != 0)
        s.registered = false;
}

} // namespace VSTGUI::Win32
