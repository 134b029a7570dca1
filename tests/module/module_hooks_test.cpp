// The module's hooks behind the counting entry: the toolkit starts on the first entry and stops on the last
// exit.
#include "framework/gui/vector_view_base.h"
#include "vst3/module_entry.h"
#include "vst3/module_entry_linux.h"
#include "vstgui/lib/cairo/font_system.h"
#include "vstgui/lib/cairo/text_layout.h"
#include "vstgui/vstgui_init.h"

#include <gtest/gtest.h>

namespace
{

using kiv::gui::VectorViewBase;
using VSTGUI::Testing::layerStatistics;

struct Step
{
    const char* call;
    bool (*run)();
    bool answer;
    int initCalls; // the platform layer's starts and stops so far
    int exitCalls;
    bool started;
};

int marker = 0;
bool entry()
{
    return ModuleEntry(&marker);
}
bool secondEntry()
{
    return ModuleEntry(nullptr);
}

const Step kSteps[] = {
    {"first entry", entry, true, 1, 0, true},
    {"second entry", secondEntry, true, 1, 0, true},
    {"first exit", ModuleExit, true, 1, 0, true},
    {"last exit", ModuleExit, true, 1, 1, false},
    {"unbalanced exit", ModuleExit, false, 1, 1, false},
    {"entry again", entry, true, 2, 1, true},
    {"exit again", ModuleExit, true, 2, 2, false},
};

TEST(ModuleHooksTest, FirstEntryStartsTheToolkitOnceAndLastExitStopsItOnce)
{
    VSTGUI::Testing::resetLayerStatistics();
    ASSERT_FALSE(VectorViewBase::isToolkitInitialised());
    for (const Step& step : kSteps)
    {
        SCOPED_TRACE(step.call);
        EXPECT_EQ(step.run(), step.answer);
        EXPECT_EQ(layerStatistics().initCalls, step.initCalls);
        EXPECT_EQ(layerStatistics().exitCalls, step.exitCalls);
        EXPECT_EQ(VectorViewBase::isToolkitInitialised(), step.started);
        // The module's handle is the first entry's, kept while the module is entered.
        EXPECT_EQ(moduleHandle, step.started ? static_cast<void*>(&marker) : nullptr);
        if (!step.started)
        {
            EXPECT_EQ(VectorViewBase::uiFontName(), "Segoe UI");
        }
    }
}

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
