// The toolkit tests' fixture: every test starts and ends with the toolkit stopped and the system's fonts in
// use, with temporary folders of its own.
#pragma once

#include "framework/gui/vector_view_base.h"
#include "vstgui/vstgui_init.h"

#include "scratch_folder.h"
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

namespace kiv::gui::test
{

using namespace VSTGUI;
namespace fs = std::filesystem;

class Toolkit : public testing::Test
{
protected:
    void SetUp() override
    {
        VectorViewBase::shutdownToolkit();
        Testing::setSystemFontsEnabled(true);
        Testing::resetLayerStatistics();
    }
    void TearDown() override
    {
        VectorViewBase::shutdownToolkit();
        VSTGUI::exit();
        Testing::setSystemFontsEnabled(true);
        // Nothing the toolkit opened may hold a file in them any more.
        std::vector<fs::path> paths;
        for (const auto& folder : made)
            paths.push_back(folder.path());
        made.clear();
        for (const auto& path : paths)
            EXPECT_FALSE(fs::exists(path)) << path;
    }

    fs::path tempDir()
    {
        const fs::path& dir = made.emplace_back("gui_toolkit_").path();
        EXPECT_TRUE(fs::is_directory(dir));
        return dir;
    }

    void startWith(const std::string& resourcePath)
    {
        VectorViewBase::initialiseToolkitWithResources(nullptr, resourcePath);
    }

    // A resource folder whose "Fonts" hold Roboto alone, ending in a separator; with the system's fonts
    // turned off, the family is Roboto only once the folder's fonts were added.
    std::string robotoResources()
    {
        const fs::path resources = tempDir() / "Resources";
        fs::create_directories(resources / "Fonts");
        fs::copy_file(fs::path(KIV_GUI_ROBOTO), resources / "Fonts" / "Roboto-Regular.ttf");
        return resources.string() + "/";
    }

    std::deque<kiv::test::ScratchFolder> made; // a deque keeps each folder in place as more are added
};

} // namespace kiv::gui::test
