// What a Windows host's process keeps of a module after unloading it: no font loader in the process's shared
// DirectWrite factory, and no window class whose procedure is not the module's own.
#include "editor_session.h"
#include "hosting/module_library.h"
#include "hosting/utf8_path.h"
#include "window_host/window_host.h"

#include <gtest/gtest.h>

#include <dwrite.h>
#include <windows.h>

#include <cstdio>
#include <memory>

namespace
{

using kiv::host::ModuleLibrary;

Steinberg::IPluginFactory* factoryOf(const ModuleLibrary& library)
{
    using GetFactory = Steinberg::IPluginFactory* (*)();
    auto getFactory = reinterpret_cast<GetFactory>(library.symbol("GetPluginFactory"));
    return getFactory ? getFactory() : nullptr;
}

// The host's own text, drawn through the process's shared DirectWrite factory.
bool hostUsesDirectWrite()
{
    IDWriteFactory* factory = nullptr;
    if (FAILED(DWriteCreateFactory(DWRITE_FACTORY_TYPE_SHARED, __uuidof(IDWriteFactory),
                                   reinterpret_cast<IUnknown**>(&factory))) ||
        !factory)
        return false;
    IDWriteFontCollection* fonts = nullptr;
    IDWriteTextFormat* format = nullptr;
    const bool ok = SUCCEEDED(factory->GetSystemFontCollection(&fonts, TRUE)) && fonts &&
                    SUCCEEDED(factory->CreateTextFormat(L"Tahoma", nullptr, DWRITE_FONT_WEIGHT_NORMAL,
                                                        DWRITE_FONT_STYLE_NORMAL, DWRITE_FONT_STRETCH_NORMAL,
                                                        12.0f, L"en-us", &format));
    if (format)
        format->Release();
    if (fonts)
        fonts->Release();
    factory->Release();
    return ok;
}

LRESULT CALLBACK foreignProcedure(HWND window, UINT message, WPARAM w, LPARAM l)
{
    return DefWindowProcW(window, message, w, l);
}

TEST(ModuleLifetimeWin32, AViewMadeWithoutAnEntryLeavesTheSharedDirectWriteFactoryAlone)
{
    ASSERT_FALSE(ModuleLibrary::isLoaded(KIV_MODULE_PATH));
    auto library = std::make_unique<ModuleLibrary>(KIV_MODULE_PATH);
    ASSERT_TRUE(library->ok()) << library->error();
    EXPECT_EQ(kiv::test::runEditorSession(factoryOf(*library), 0, 0), "");
    library->exit();
    library = nullptr;
    ASSERT_FALSE(ModuleLibrary::isLoaded(KIV_MODULE_PATH));
    // The factory's last reference and the process's end release what it holds: nothing of ours.
    EXPECT_TRUE(hostUsesDirectWrite());
    EXPECT_TRUE(hostUsesDirectWrite());
}

// A class of the frame windows' name left by a module that was loaded at this address before: its window
// procedure is not ours, so no editor opens on it.
TEST(ModuleLifetimeWin32, AClassOfTheSameNameWithAnotherProcedureIsNotReused)
{
    auto library = std::make_unique<ModuleLibrary>(KIV_MODULE_PATH);
    ASSERT_TRUE(library->ok()) << library->error();
    ASSERT_TRUE(library->enter());
    HMODULE module = nullptr;
    ASSERT_TRUE(GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                   kiv::host::utf8Path(KIV_MODULE_PATH).wstring().c_str(), &module));
    wchar_t name[48];
    std::swprintf(name, 48, L"VSTGUI.Frame.%016llX",
                  static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(module)));
    WNDCLASSEXW foreign{};
    foreign.cbSize = sizeof(foreign);
    foreign.lpfnWndProc = foreignProcedure;
    foreign.hInstance = module;
    foreign.lpszClassName = name;
    ASSERT_NE(RegisterClassExW(&foreign), 0);

    EXPECT_NE(kiv::test::runEditorSession(factoryOf(*library), 0, 0), "") << "no editor on a foreign class";

    EXPECT_TRUE(UnregisterClassW(name, module));
    EXPECT_EQ(kiv::test::runEditorSession(factoryOf(*library), 0, 0), "") << "then with the module's own";
    EXPECT_TRUE(library->exit());
}

} // namespace
