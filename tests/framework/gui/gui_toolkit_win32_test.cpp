// Toolkit tests on Windows: the resource search of a module loaded from a bundle layout (GetModuleFileNameW),
// under paths with spaces and characters beyond ASCII, and the UI family chosen from what the search found.
#include "dwrite_system_fonts.h"
#include "framework/gui/resource_folder_win32.h"
#include "gui_toolkit_fixture.h"
#include "vstgui/lib/platform/win32/direct2d/wide_string.h"

#include <windows.h>

#include <cwchar>
#include <ostream>
#include <string>

namespace
{

using namespace kiv::gui::test;
using VSTGUI::Direct2D::narrow;
using VSTGUI::Direct2D::widen;

/** The probe module copied into a bundle layout and loaded from there; the test's own copy of the toolkit
 *  stays apart from the probe's. */
class ProbeInBundle
{
public:
    /** contents: the bundle's Contents folder; fonts: Roboto into Contents\Resources\Fonts; beside: a
     *  Resources folder beside the module. */
    ProbeInBundle(const fs::path& contents, bool fonts, bool beside)
    {
        const fs::path architecture = contents / L"x86_64-win";
        fs::create_directories(architecture);
        if (fonts)
        {
            fs::create_directories(contents / L"Resources" / L"Fonts");
            fs::copy_file(widen(KIV_GUI_ROBOTO), contents / L"Resources" / L"Fonts" / L"Roboto-Regular.ttf");
        }
        if (beside)
            fs::create_directories(architecture / L"Resources");
        file = architecture / L"qeb_probe.vst3";
        fs::copy_file(widen(KIV_GUI_PROBE_MODULE), file);
        module = LoadLibraryW(file.c_str());
    }
    ~ProbeInBundle()
    {
        if (module)
            FreeLibrary(module);
    }
    ProbeInBundle(const ProbeInBundle&) = delete;
    ProbeInBundle& operator=(const ProbeInBundle&) = delete;

    template <typename Function> Function find(const char* name) const
    {
        return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
    }
    std::string resourcePath() const
    {
        return find<const char* (*)(void*)>("kivGuiProbeResourcePath")(module);
    }
    /** Starts the probe's toolkit as InitDll does and answers the family it chose. */
    std::string start(bool systemFonts) const
    {
        std::string family =
            find<const char* (*)(int, void*)>("kivGuiProbeStart")(systemFonts ? 1 : 0, module);
        find<void (*)()>("kivGuiProbeStop")();
        return family;
    }

    fs::path file;
    HMODULE module{nullptr};
};

struct LayoutCase
{
    const char* name;
    const wchar_t* bundle;
    bool fonts;
    bool beside;
    const wchar_t* expected; // after the architecture folder
};

class ResourceSearchWin32 : public Toolkit, public testing::WithParamInterface<LayoutCase>
{
};

TEST_P(ResourceSearchWin32, FindsTheBundlesResourcesOrThoseBesideTheModule)
{
    const auto& c = GetParam();
    const fs::path contents = tempDir() / c.bundle / L"Contents";
    ProbeInBundle probe(contents, c.fonts, c.beside);
    ASSERT_NE(probe.module, nullptr) << GetLastError();
    // The path is the module's folder and the candidate as they are, not normalised, in UTF-8.
    const std::wstring folder = probe.file.parent_path().wstring();
    EXPECT_EQ(probe.resourcePath(), narrow(folder + L"\\" + c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ResourceSearchWin32,
    testing::Values(LayoutCase{"BundleWithFonts", L"B.vst3", true, false, L"..\\Resources\\"},
                    LayoutCase{"FontsWinOverBeside", L"B.vst3", true, true, L"..\\Resources\\"},
                    LayoutCase{"ResourcesBesideTheModule", L"B.vst3", false, true, L"Resources\\"},
                    LayoutCase{"NoResourcesAtAll", L"B.vst3", false, false, L"Resources\\"},
                    LayoutCase{"SpacesAndUmlauts", L"Common Files\\VST3\\Pr\u00fcf Plug.vst3", true, false,
                               L"..\\Resources\\"},
                    LayoutCase{"BeyondLatin", L"\u30d7\u30e9\u30b0 \u0416.vst3", true, false,
                               L"..\\Resources\\"}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

// Wine's system fonts are the Linux host's, Roboto among them; ctest also runs these with them hidden.
class FamilyFromTheBundle : public Toolkit
{
protected:
    void SetUp() override
    {
        Toolkit::SetUp();
        if (kiv::test::systemHasFontFamily(L"Roboto"))
            GTEST_SKIP() << "the system has Roboto; ctest runs this with the host's fonts hidden";
    }
};

TEST_F(FamilyFromTheBundle, RobotoFromTheBundlesFontsWithTheSystemsFonts)
{
    ProbeInBundle probe(tempDir() / L"Pr\u00fcf Plug.vst3" / L"Contents", true, false);
    ASSERT_NE(probe.module, nullptr);
    EXPECT_EQ(probe.start(true), "Roboto");
}

TEST_F(FamilyFromTheBundle, SegoeUiWhenTheBundleHasNoFonts)
{
    ProbeInBundle probe(tempDir() / L"Pr\u00fcf Plug.vst3" / L"Contents", false, true);
    ASSERT_NE(probe.module, nullptr);
    EXPECT_EQ(probe.start(true), "Segoe UI");
}

// A module loaded by its \\?\ name is named so by the loader, and in that form ".." is a folder's name, not
// its parent: the search makes the name full before it looks for the bundle's fonts.
struct LongNameCase
{
    const char* name;
    bool fonts;
    const wchar_t* expected; // under Contents
};

void PrintTo(const LongNameCase& c, std::ostream* os)
{
    *os << c.name;
}

class LongNameSearch : public Toolkit, public testing::WithParamInterface<LongNameCase>
{
};

TEST_P(LongNameSearch, FindsTheBundlesResourcesAsAFullName)
{
    const auto& c = GetParam();
    const fs::path contents = fs::absolute(tempDir() / L"Pr\u00fcf Plug.vst3" / L"Contents");
    fs::create_directories(contents / L"x86_64-win");
    if (c.fonts)
        fs::create_directories(contents / L"Resources" / L"Fonts");
    const std::wstring module = L"\\\\?\\" + (contents / L"x86_64-win" / L"m.vst3").wstring();
    EXPECT_EQ(narrow(kiv::gui::resourceFolderForModule(module)),
              narrow(L"\\\\?\\" + contents.wstring() + L"\\" + c.expected));
}

INSTANTIATE_TEST_SUITE_P(Layouts, LongNameSearch,
                         testing::Values(LongNameCase{"BundleWithFonts", true, L"Resources\\"},
                                         LongNameCase{"ResourcesBesideTheModule", false,
                                                      L"x86_64-win\\Resources\\"}),
                         [](const testing::TestParamInfo<LongNameCase>& info)
                         { return std::string(info.param.name); });

// The long forms that name a volume rather than a drive: once stripped of their prefix they read as relative
// names, which the system would join to the current folder. A folder of that relative name in the current
// folder must not be taken for the bundle's; without the volume, the answer is the one beside the module.
struct VolumeNameCase
{
    const char* name;
    const wchar_t* volume; // after \\?\, ending in a separator
};

void PrintTo(const VolumeNameCase& c, std::ostream* os)
{
    *os << c.name;
}

class VolumeNameSearch : public Toolkit, public testing::WithParamInterface<VolumeNameCase>
{
protected:
    void TearDown() override
    {
        if (!previous.empty())
            SetCurrentDirectoryW(previous.c_str());
        Toolkit::TearDown();
    }
    std::wstring previous;
};

TEST_P(VolumeNameSearch, IsNeverJoinedToTheCurrentFolder)
{
    const auto& c = GetParam();
    const fs::path current = fs::absolute(tempDir());
    fs::create_directories(current / c.volume / L"B.vst3" / L"Contents" / L"Resources" / L"Fonts");
    previous = fs::current_path().wstring();
    ASSERT_NE(SetCurrentDirectoryW(current.c_str()), 0);
    const std::wstring volume = std::wstring(L"\\\\?\\") + c.volume;
    EXPECT_EQ(narrow(kiv::gui::resourceFolderForModule(volume + L"B.vst3\\Contents\\x86_64-win\\m.vst3")),
              narrow(volume + L"B.vst3\\Contents\\x86_64-win\\Resources\\"));
}

INSTANTIATE_TEST_SUITE_P(Forms, VolumeNameSearch,
                         testing::Values(VolumeNameCase{"VolumeGuid",
                                                        L"Volume{00000000-0000-0000-0000-000000000000}\\"},
                                         VolumeNameCase{"GlobalRoot", L"GLOBALROOT\\Device\\NoSuchVolume\\"}),
                         [](const testing::TestParamInfo<VolumeNameCase>& info)
                         { return std::string(info.param.name); });

// The same forms for a bundle that exists, on the volume of the test's folder, where the system reads them.
std::wstring volumeGuidName(const fs::path& folder)
{
    wchar_t mountPoint[MAX_PATH];
    wchar_t volume[64];
    if (GetVolumePathNameW(folder.c_str(), mountPoint, MAX_PATH) == 0 ||
        GetVolumeNameForVolumeMountPointW(mountPoint, volume, 64) == 0)
        return {};
    // The folder's name after its mount point, under the volume's.
    return volume + folder.wstring().substr(std::wcslen(mountPoint));
}

std::wstring globalRootName(const fs::path& folder)
{
    // The folder's NT name through the DOS devices: \\?\GLOBALROOT\??\Z:\...
    return L"\\\\?\\GLOBALROOT\\??\\" + folder.wstring();
}

class BundleOnAVolumeName : public Toolkit, public testing::WithParamInterface<VolumeNameCase>
{
};

TEST_P(BundleOnAVolumeName, FindsTheBundlesResources)
{
    const fs::path contents = fs::absolute(tempDir() / L"Pr\u00fcf Plug.vst3" / L"Contents");
    fs::create_directories(contents / L"x86_64-win");
    fs::create_directories(contents / L"Resources" / L"Fonts");
    const std::wstring named = std::wstring(GetParam().volume) == L"GLOBALROOT" ? globalRootName(contents)
                                                                                : volumeGuidName(contents);
    if (named.empty() ||
        GetFileAttributesW((named + L"\\Resources\\Fonts").c_str()) == INVALID_FILE_ATTRIBUTES)
        GTEST_SKIP() << "this system does not read the folder by that name: " << narrow(named);
    EXPECT_EQ(narrow(kiv::gui::resourceFolderForModule(named + L"\\x86_64-win\\m.vst3")),
              narrow(named + L"\\Resources\\"));
}

INSTANTIATE_TEST_SUITE_P(Forms, BundleOnAVolumeName,
                         testing::Values(VolumeNameCase{"VolumeGuid", L"Volume"},
                                         VolumeNameCase{"GlobalRoot", L"GLOBALROOT"}),
                         [](const testing::TestParamInfo<VolumeNameCase>& info)
                         { return std::string(info.param.name); });

TEST_F(FamilyFromTheBundle, RobotoFromTheBundleOfAModuleNamedInTheLongForm)
{
    const fs::path contents = fs::absolute(tempDir() / L"B.vst3" / L"Contents");
    fs::create_directories(contents / L"x86_64-win");
    fs::create_directories(contents / L"Resources" / L"Fonts");
    fs::copy_file(widen(KIV_GUI_ROBOTO), contents / L"Resources" / L"Fonts" / L"Roboto-Regular.ttf");
    Testing::setSystemFontsEnabled(false);
    startWith(narrow(
        kiv::gui::resourceFolderForModule(L"\\\\?\\" + (contents / L"x86_64-win" / L"m.vst3").wstring())));
    EXPECT_EQ(kiv::gui::VectorViewBase::uiFontName(), "Roboto");
}

} // namespace
