// The toolkit tests' fixture: every test starts and ends with the toolkit stopped and the system's fonts in
// use, with temporary folders of its own.
#pragma once

#include "framework/gui/vector_view_base.h"
#include "vstgui/vstgui_init.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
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
        for (const auto& dir : made)
            fs::remove_all(dir);
    }

    fs::path tempDir()
    {
        std::random_device random;
        fs::path dir = fs::temp_directory_path() / ("gui_toolkit_" + std::to_string(random()));
        EXPECT_TRUE(fs::create_directories(dir));
        made.push_back(dir);
        return dir;
    }

    void startWith(const std::string& resourcePath)
    {
        VectorViewBase::initialiseToolkitWithResources(nullptr, resourcePath);
    }

    std::vector<fs::path> made;
};

} // namespace kiv::gui::test
