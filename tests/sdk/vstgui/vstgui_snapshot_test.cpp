// Compares the layer's test picture at zoom 1 and 2 with the stored references (VSTGUI_UPDATE_REFERENCES=1
// rewrites them).
#include "reference_picture.h"
#include "snapshot_scene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace VSTGUI;

namespace
{

// One run of the test. The file name is used twice: for the picture this run writes under
// VSTGUI_SNAPSHOT_OUTPUT_DIR and for the stored one under VSTGUI_REFERENCE_DIR.
struct SnapshotCase
{
    double zoom;
    const char* file;
};

class VstguiSnapshot : public ::testing::TestWithParam<SnapshotCase>
{
protected:
    static void SetUpTestSuite()
    {
        // Runs once for both zooms, so the result is kept in a static that each test asserts
        // before it draws.
        robotoFound = vstgui_snapshots::startLayerWithFonts(VSTGUI_SNAPSHOT_RESOURCES);
    }
    static void TearDownTestSuite() { vstgui_snapshots::stopLayer(); }
    static bool robotoFound;
};

bool VstguiSnapshot::robotoFound = false;

TEST_P(VstguiSnapshot, MatchesTheReference)
{
    ASSERT_TRUE(robotoFound) << "Roboto is missing from " << VSTGUI_SNAPSHOT_RESOURCES << "/Fonts";
    const auto& c = GetParam();
    const auto image = vstgui_snapshots::renderScene(c.zoom);
    // The scene is 320 by 200 units, so zoom 2 must give 640 by 400 pixels.
    EXPECT_EQ(image.getWidth(), static_cast<int32_t>(320 * c.zoom));
    EXPECT_EQ(image.getHeight(), static_cast<int32_t>(200 * c.zoom));

    std::filesystem::create_directories(VSTGUI_SNAPSHOT_OUTPUT_DIR);
    const std::string actual = std::string(VSTGUI_SNAPSHOT_OUTPUT_DIR) + "/" + c.file;
    // Written before the comparison, so that a mismatch leaves the picture its message names.
    ASSERT_TRUE(image.writePng(actual));
    const std::string reference = std::string(VSTGUI_REFERENCE_DIR) + "/" + c.file;
    // Only the variable's presence counts: a value of 0 rewrites too. Such a run compares nothing
    // and therefore ends as skipped, not passed.
    if (std::getenv("VSTGUI_UPDATE_REFERENCES"))
    {
        ASSERT_TRUE(image.writePng(reference));
        GTEST_SKIP() << "reference rewritten: " << reference;
    }
    kiv::test::expectMatchesReference(image, reference, "compare " + actual + " with " + reference,
                                      {c.zoom, vstgui_snapshots::sceneTexts(c.zoom)});
}

INSTANTIATE_TEST_SUITE_P(Zooms, VstguiSnapshot,
                         ::testing::Values(SnapshotCase{1.0, "scene_zoom1.png"},
                                           SnapshotCase{2.0, "scene_zoom2.png"}),
                         [](const auto& info) { return info.param.zoom == 1.0 ? "Zoom1" : "Zoom2"; });

} // namespace
