// The Windows module's version resource: the numbers and texts Windows shows, the same version the factory's
// classes carry.
#include "module_under_test.h"

#include "hosting/plugin_module.h"
#include "hosting/utf8_path.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace
{

// The resource's string table value, as UTF-8; empty when missing.
std::string stringValue(const std::vector<char>& info, const wchar_t* name)
{
    // Only this one language and code page block is searched: a text stored under another block is
    // answered as missing.
    const std::wstring key = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
    void* value = nullptr;
    UINT length = 0;
    // The test for length 0 also protects the subtraction below, where an unsigned 0 - 1 would
    // wrap to a huge count.
    if (!VerQueryValueW(info.data(), key.c_str(), &value, &length) || length == 0)
        return {};
    // For a string the length counts characters with the closing null, so "qeb" is reported as 4
    // and 3 are copied. The pointer leads into info's own bytes, hence the copy and no freeing.
    const std::wstring wide(static_cast<const wchar_t*>(value), length - 1);
    return kiv::host::utf8Text(std::filesystem::path(wide));
}

TEST(VersionResourceTest, NamesTheProductAndTheFactorysVersion)
{
    const std::wstring file = kiv::host::utf8Path(kiv::test::moduleUnderTest()).wstring();
    // A size of 0 means that the file has no readable version resource.
    const DWORD size = GetFileVersionInfoSizeW(file.c_str(), nullptr);
    ASSERT_GT(size, 0u);
    std::vector<char> info(size);
    ASSERT_TRUE(GetFileVersionInfoW(file.c_str(), 0, size, info.data()));

    kiv::host::PluginModule module(kiv::test::moduleUnderTest());
    ASSERT_TRUE(module.ok()) << module.error();
    Steinberg::IPluginFactory2* factory2 = nullptr;
    ASSERT_EQ(module.factory()->queryInterface(Steinberg::IPluginFactory2::iid,
                                               reinterpret_cast<void**>(&factory2)),
              Steinberg::kResultOk);
    Steinberg::PClassInfo2 classInfo{};
    ASSERT_EQ(factory2->getClassInfo2(0, &classInfo), Steinberg::kResultOk);
    // The query added a reference, given back here. The class info is a copy in this function, so
    // reading it afterwards is fine.
    factory2->release();
    const std::string version = classInfo.version;
    EXPECT_EQ(version, "0.9.3");

    EXPECT_EQ(stringValue(info, L"ProductVersion"), version);
    EXPECT_EQ(stringValue(info, L"FileVersion"), version);
    EXPECT_EQ(stringValue(info, L"CompanyName"), "qeb");
    EXPECT_EQ(stringValue(info, L"ProductName"), "CC Lissor");
    EXPECT_EQ(stringValue(info, L"OriginalFilename"), "qeb_cc_lissor.vst3");

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT fixedLength = 0;
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &fixedLength));
    ASSERT_GE(fixedLength, sizeof(VS_FIXEDFILEINFO));
    // Each DWORD packs two 16-bit numbers. For 0.9.3 the high DWORD holds 0 and 9, and the upper
    // half of the low DWORD holds 3; its lower half, the fourth number, is not compared.
    const std::string numbers = std::to_string(HIWORD(fixed->dwFileVersionMS)) + "." +
                                std::to_string(LOWORD(fixed->dwFileVersionMS)) + "." +
                                std::to_string(HIWORD(fixed->dwFileVersionLS));
    EXPECT_EQ(numbers, version);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_DLL));
}

} // namespace
