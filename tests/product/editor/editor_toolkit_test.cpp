// The controller's view factory starts the toolkit before it makes the editor (a process of its own, so that
// nothing has started it before).
#include "framework/gui/vector_view_base.h"
#include "hosting/host_application.h"
#include "pluginterfaces/base/smartpointer.h"
#include "product/cc_lissor_controller.h"
#include "vstgui/vstgui_init.h"

#include <gtest/gtest.h>

namespace
{

// Asks the controller for views and watches the toolkit's state and call counters: a wrong name
// leaves it untouched, and two views in turn start it a single time.
TEST(EditorToolkit, TheViewFactoryStartsItOnceForEditorOnly)
{
    using kiv::gui::VectorViewBase;
    ASSERT_FALSE(VectorViewBase::isToolkitInitialised());
    kiv::host::HostApplication host;
    auto controller = Steinberg::owned(new qeb::cc_lissor::CcLissorController);
    ASSERT_EQ(controller->initialize(static_cast<Steinberg::Vst::IHostApplication*>(&host)),
              Steinberg::kResultOk);

    EXPECT_EQ(controller->createView("Editor"), nullptr);
    EXPECT_FALSE(VectorViewBase::isToolkitInitialised()) << "another name starts nothing";

    // Zeroes the counters, so that they cover just the two views made below.
    VSTGUI::Testing::resetLayerStatistics();
    // Each view is released before the next round, so the second finds the toolkit still running.
    for (int i = 0; i < 2; ++i)
    {
        auto view = Steinberg::owned(controller->createView("editor"));
        ASSERT_TRUE(view);
        EXPECT_TRUE(VectorViewBase::isToolkitInitialised());
    }
    EXPECT_EQ(VSTGUI::Testing::layerStatistics().initCalls, 1);
    EXPECT_EQ(VSTGUI::Testing::layerStatistics().fontFamilyEnumerations, 1);
    EXPECT_EQ(VectorViewBase::uiFontName(), "Roboto");

    controller->terminate();
    // Releasing the views does not stop the toolkit, so the test shuts it down itself.
    VectorViewBase::shutdownToolkit();
}

} // namespace
