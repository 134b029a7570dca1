// The frame windows' class, registered once per module under a name derived from the module's address.
#include "frame_window_class.h"

#include "../../../platform/static_mutex.h"

#include <cwchar>
#include <mutex>
#include <type_traits>

// The linker's symbol for the image base of the module this code is linked into: its instance handle.
extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace VSTGUI::Win32
{

namespace
{
// Trivially destructible, and locked: two editors may open their first windows on two threads at once.
struct ClassState
{
    StaticMutex lock;
    wchar_t name[48]{};
    bool registered{false};
};
static_assert(std::is_trivially_destructible_v<ClassState>);

constinit ClassState classState;

ClassState& state()
{
    return classState;
}
} // namespace

HINSTANCE moduleInstance()
{
    return reinterpret_cast<HINSTANCE>(&__ImageBase);
}

const wchar_t* frameWindowClassName()
{
    ClassState& s = state();
    const std::lock_guard guard(s.lock);
    if (s.name[0] == L'\0')
        std::swprintf(s.name, sizeof(s.name) / sizeof(s.name[0]), L"VSTGUI.Frame.%016llX",
                      static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(moduleInstance())));
    return s.name;
}

bool ensureFrameWindowClass(WNDPROC windowProcedure)
{
    const wchar_t* const name = frameWindowClassName();
    ClassState& s = state();
    const std::lock_guard guard(s.lock);
    if (s.registered)
        return true;
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    // No background brush and no class DC: every pixel comes from the frame's painting.
    windowClass.style = 0;
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = moduleInstance();
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.lpszClassName = name;
    if (RegisterClassExW(&windowClass) == 0)
    {
        // A class left behind by an earlier start of this module (a frame window outlived its exit) serves,
        // but only with our window procedure: one of another module loaded here before would call into it.
        WNDCLASSEXW existing{};
        existing.cbSize = sizeof(existing);
        if (GetClassInfoExW(moduleInstance(), name, &existing) == 0 ||
            existing.lpfnWndProc != windowProcedure)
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
    const wchar_t* const name = frameWindowClassName();
    ClassState& s = state();
    const std::lock_guard guard(s.lock);
    if (!s.registered)
        return;
    if (UnregisterClassW(name, moduleInstance()) != 0)
        s.registered = false;
}

} // namespace VSTGUI::Win32
