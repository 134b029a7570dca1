// The editor's pictures compared with the stored references; `editor_snapshot <dir>` writes them anew.
#include "editor_snapshot_scenes.h"
#include "reference_picture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using VSTGUI::OffscreenImage;
namespace snapshots = kiv::gui::snapshots;

// Renders the editor's pictures once for the whole suite and checks them three ways: font, count
// and pixel sizes, the match with stored PNG files, and what an open menu changes. SetUpTestSuite
// starts the toolkit and then fills a static vector that the tests share and only read.
// TearDownTestSuite frees that vector before it stops the toolkit. The tests that need one picture
// look it up by name through find.
class EditorSnapshots : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        family = snapshots::startToolkitForSnapshots();
        rendered = new std::vector<snapshots::Snapshot>(kiv::editor_snapshot::renderEditorSnapshots());
    }
    static void TearDownTestSuite()
    {
        delete rendered;
        rendered = nullptr;
        snapshots::stopToolkitForSnapshots();
    }
    static const OffscreenImage& find(const std::string& name)
    {
        for (const auto& s : *rendered)
            if (s.name == name)
                return s.image;
        // An unknown name fails the test but does not stop it, so the first picture is returned to
        // keep the reference valid; this needs a vector that is not empty.
        ADD_FAILURE() << name;
        return rendered->front().image;
    }

    static inline std::string family;
    static inline std::vector<snapshots::Snapshot>* rendered = nullptr;
};

TEST_F(EditorSnapshots, AreTheWholeEditorAtEachScale)
{
    EXPECT_EQ(family, "Roboto");
    ASSERT_EQ(rendered->size(), 5u);
    // Sizes are 540 by 194 times the scale in the name: 150 gives 810 by 291.
    const struct
    {
        const char* name;
        int32_t width;
        int32_t height;
    } sizes[] = {{"editor_100", 540, 194},
                 {"editor_150", 810, 291},
                 {"editor_200", 1080, 388},
                 {"editor_menu_100", 540, 194},
                 {"editor_menu_200", 1080, 388}};
    for (const auto& s : sizes)
    {
        EXPECT_EQ(find(s.name).getWidth(), s.width) << s.name;
        EXPECT_EQ(find(s.name).getHeight(), s.height) << s.name;
    }
}

TEST_F(EditorSnapshots, MatchTheStoredReferences)
{
    for (const auto& snapshot : *rendered)
    {
        SCOPED_TRACE(snapshot.name);
        kiv::test::expectMatchesReference(
            snapshot.image, std::string(KIV_EDITOR_REFERENCE_DIR) + "/" + snapshot.name + ".png",
            "write them with editor_snapshot", {snapshot.zoom, snapshot.texts});
    }
}

TEST_F(EditorSnapshots, TheOpenMenuChangesOnlyItsCorner)
{
    const OffscreenImage& closed = find("editor_100");
    const OffscreenImage& open = find("editor_menu_100");
    // Left of the menu, where the picker and the knobs are, both pictures agree.
    int64_t leftDifferences = 0;
    int64_t cornerDifferences = 0;
    for (int32_t y = 0; y < 194; ++y)
        for (int32_t x = 0; x < 540; ++x)
        {
            const bool differs = !(closed.getPixel(x, y) == open.getPixel(x, y));
            (x < 340 ? leftDifferences : cornerDifferences) += differs ? 1 : 0;
        }
    EXPECT_EQ(leftDifferences, 0);
    // The right part holds 200 * 194 = 38800 pixels, so 2000 asks for more than a few stray edge
    // pixels.
    EXPECT_GT(cornerDifferences, 2000);
}

} // namespace
