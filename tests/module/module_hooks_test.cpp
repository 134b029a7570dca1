// The module's hooks behind the counting entry: the toolkit starts on the first entry and stops on the last
// exit.
#include "framework/gui/vector_view_base.h"
#include "module_entry_calls.h"
#include "vst3/module_entry.h"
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
    return kiv::test::enterModule(&marker);
}
bool secondEntry()
{
    return kiv::test::enterModule(nullptr);
}

const Step kSteps[] = {
    {"first entry", entry, true, 1, 0, true},
    {"second entry", secondEntry, true, 1, 0, true},
    {"first exit", kiv::test::exitModule, true, 1, 0, true},
    {"last exit", kiv::test::exitModule, true, 1, 1, false},
    {"unbalanced exit", kiv::test::exitModule, false, 1, 1, false},
    {"entry again", entry, true, 2, 1, true},
    {"exit again", kiv::test::exitModule, true, 2, 2, false},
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
        // On Linux the module's handle is the first entry's, kept while the module is entered.
        EXPECT_EQ(moduleHandle, kiv::test::expectedModuleHandle(&marker, step.started));
        if (!step.started)
        {
            EXPECT_EQ(VectorViewBase::uiFontName(), "Segoe UI");
        }
    }
}

} // namespace
