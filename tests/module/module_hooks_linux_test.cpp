// The module's hooks on Linux with cairo's fonts: the started toolkit chooses Roboto, and a later start
// reuses the fonts of the first.
#include "framework/gui/vector_view_base.h"
#include "vst3/module_entry_linux.h"
#include "vstgui/lib/platform/linux/cairo/font_system.h"
#include "vstgui/lib/platform/linux/cairo/text_layout.h"
#include "vstgui/vstgui_init.h"

#include <gtest/gtest.h>

namespace
{

using kiv::gui::VectorViewBase;
using VSTGUI::Testing::layerStatistics;

TEST(ModuleHooksTest, TheStartedToolkitChoosesRoboto)
{
    ASSERT_TRUE(ModuleEntry(nullptr));
    EXPECT_EQ(VectorViewBase::uiFontName(), "Roboto");
    EXPECT_GT(layerStatistics().fontFamilyEnumerations, 0);
    EXPECT_TRUE(ModuleExit());
    EXPECT_EQ(VectorViewBase::uiFontName(), "Segoe UI");
}

// A host that unloads and loads the module again while it stays resident: the second start reads no font
// configuration and makes no font map, yet chooses and draws as the first did.
TEST(ModuleHooksTest, AnEntryAfterTheLastExitReusesTheFontsOfTheFirst)
{
    using VSTGUI::Cairo::FontSystem;
    const auto textWidth = []
    { return VSTGUI::Cairo::measureStringWidth(*VectorViewBase::uiFont(11), "Target CC"); };
    ASSERT_TRUE(ModuleEntry(nullptr));
    const double firstWidth = textWidth();
    ASSERT_TRUE(ModuleExit());
    const FontSystem::Statistics before = FontSystem::statistics();
    const int enumerations = layerStatistics().fontFamilyEnumerations;

    ASSERT_TRUE(ModuleEntry(nullptr));
    EXPECT_EQ(VectorViewBase::uiFontName(), "Roboto");
    EXPECT_EQ(textWidth(), firstWidth);
    EXPECT_TRUE(ModuleExit());
    EXPECT_EQ(layerStatistics().fontFamilyEnumerations, enumerations + 1);
    EXPECT_EQ(FontSystem::statistics().systemConfigurationsRead, before.systemConfigurationsRead);
    EXPECT_EQ(FontSystem::statistics().fontMapsMade, before.fontMapsMade);
    EXPECT_EQ(FontSystem::statistics().folderScans, before.folderScans);
}

} // namespace
