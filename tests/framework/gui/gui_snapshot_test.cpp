// The control pictures compared with the stored references; `gui_snapshots <dir>` writes them anew.
#include "gui_snapshot_scenes.h"
#include "reference_picture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{

using namespace VSTGUI;
namespace snapshots = kiv::gui::snapshots;

// The pictures are made once and shared by the tests through static members, so a test must not
// change them.
class Snapshots : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        family = snapshots::startToolkitForSnapshots();
        rendered = new std::vector<snapshots::Snapshot>(snapshots::renderAllSnapshots());
    }
    // The pictures are deleted while the toolkit is still running, and the pointer is cleared so
    // that no stale address is left behind.
    static void TearDownTestSuite()
    {
        delete rendered;
        rendered = nullptr;
        snapshots::stopToolkitForSnapshots();
    }

    static inline std::string family;
    static inline std::vector<snapshots::Snapshot>* rendered = nullptr;
};

TEST_F(Snapshots, DrawWithTheBuildTreesRoboto)
{
    EXPECT_EQ(family, "Roboto");
}

TEST_F(Snapshots, CoverEveryControlLookAndZoom)
{
    // This makes 56 pictures. A control, look or zoom added to the scenes needs its factor changed
    // here.
    EXPECT_EQ(rendered->size(), 7u * 4u * 2u);
}

TEST_F(Snapshots, MatchTheStoredReferences)
{
    for (const auto& snapshot : *rendered)
    {
        // The trace puts the picture's name on a failure, as one test goes through the whole list.
        SCOPED_TRACE(snapshot.name);
        kiv::test::expectMatchesReference(snapshot.image,
                                          std::string(KIV_GUI_REFERENCE_DIR) + "/" + snapshot.name + ".png",
                                          "write them with gui_snapshots", {snapshot.zoom, snapshot.texts});
    }
}

TEST_F(Snapshots, LooksDifferWhereTheControlsDrawThemDifferently)
{
    // Looks a picture up by name, such as "knob_rest_x1". An unknown name records a failure and
    // then returns the first picture, because the lambda has to return a reference to something;
    // this needs a list that is not empty.
    auto find = [](const std::string& name) -> const OffscreenImage&
    {
        for (const auto& s : *rendered)
            if (s.name == name)
                return s.image;
        ADD_FAILURE() << name;
        return rendered->front().image;
    };
    for (const char* control :
         {"knob", "slider", "cc_picker", "primary_button", "secondary_button", "menu_button"})
    {
        SCOPED_TRACE(control);
        const std::string c(control);
        EXPECT_FALSE(compareImages(find(c + "_rest_x1"), find(c + "_focused_x1"), 0).matches());
        EXPECT_FALSE(compareImages(find(c + "_rest_x1"), find(c + "_pressed_x1"), 0).matches());
    }
    // Hover is compared with rest for these three alone; the knob, slider and picker are left out.
    for (const char* control : {"primary_button", "secondary_button", "menu_button"})
        EXPECT_FALSE(compareImages(find(std::string(control) + "_rest_x1"),
                                   find(std::string(control) + "_hover_x1"), 0)
                         .matches());
    EXPECT_EQ(find("knob_rest_x2").getWidth(), 2 * find("knob_rest_x1").getWidth());
}

} // namespace
