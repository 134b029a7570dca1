// The module's hooks on Windows with the real toolkit: a FreeLibrary without ExitDll, under the loader lock,
// takes off the frame factory and the window class and deliberately keeps the drawing factories, which the
// last ExitDll releases.
#include "framework/gui/vector_view_base.h"
#include "vst3/module_entry.h"
#include "vst3/module_entry_win32.h"
#include "vstgui/lib/platform/native_platform.h"
#include "vstgui/lib/platform/platform_factory.h"
#include "vstgui/lib/platform/platform_frame_registry.h"
#include "vstgui/lib/platform/win32/direct2d/direct2d_factories.h"
#include "vstgui/lib/platform/win32/window/frame_window_class.h"
#include "vstgui/lib/platform/win32/window/win32_frame.h"
#include "vstgui/vstgui_init.h"

#include <gtest/gtest.h>

#include <d2d1.h>
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved);

namespace
{

using kiv::gui::VectorViewBase;

// A reference of our own shows whether the factory's last one went: the layer's release leaves ours only.
ULONG referencesBesideOurs(IUnknown* object)
{
    object->AddRef();
    return object->Release() - 1;
}

TEST(ModuleHooksWin32Test, TheStopUnderTheLoaderLockKeepsTheDrawingFactories)
{
    // The toolkit as a host's createView starts it, without InitDll.
    VectorViewBase::initialiseToolkit(nullptr);
    ASSERT_TRUE(VSTGUI::Win32::ensureFrameWindowClass(&VSTGUI::Win32::Frame::windowProcedure));
    ID2D1Factory* d2d = VSTGUI::Direct2D::d2dFactory();
    ASSERT_NE(d2d, nullptr);
    d2d->AddRef();

    // FreeLibrary's detach, as the loader calls it.
    ASSERT_TRUE(DllMain(static_cast<HINSTANCE>(moduleHandle), DLL_PROCESS_DETACH, nullptr));
    EXPECT_FALSE(VectorViewBase::isToolkitInitialised());
    EXPECT_EQ(VSTGUI::findPlatformFrameFactory(VSTGUI::PlatformType::kHWND), nullptr);
    EXPECT_FALSE(VSTGUI::Win32::frameWindowClassRegistered()) << "its procedure is in the module's code";
    EXPECT_EQ(VSTGUI::getPlatformFactoryPointer(), nullptr);
    EXPECT_EQ(VectorViewBase::uiFontName(), "Segoe UI");
    EXPECT_EQ(VSTGUI::Direct2D::d2dFactory(), d2d) << "not released under the loader lock";
    EXPECT_GE(referencesBesideOurs(d2d), 1u);
    d2d->Release();
}

TEST(ModuleHooksWin32Test, TheLastExitReleasesTheDrawingFactories)
{
    ASSERT_TRUE(InitDll());
    ID2D1Factory* d2d = VSTGUI::Direct2D::d2dFactory();
    ASSERT_NE(d2d, nullptr);
    d2d->AddRef();
    ASSERT_TRUE(ExitDll());
    EXPECT_EQ(referencesBesideOurs(d2d), 0u);
    d2d->Release();
}

} // namespace
