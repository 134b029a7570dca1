// Comparing a rendered picture with a stored reference PNG.
#include "reference_picture.h"

#include "tolerant_picture.h"

#include <gtest/gtest.h>

namespace kiv::test
{

// Loads the reference, then takes one of two comparisons, chosen by how the system draws. A
// missing file or a different size ends the check at once, since ASSERT returns from this
// function; the calling test itself runs on.
void expectMatchesReference(const VSTGUI::OffscreenImage& image, const std::string& referencePath,
                            const std::string& hint, const PictureFacts& facts)
{
    const auto reference = VSTGUI::OffscreenImage::readPng(referencePath);
    ASSERT_TRUE(reference.has_value()) << "no reference " << referencePath << "; " << hint;
    if (!drawsAsTheReferences())
    {
        // Only this branch uses the facts: the zoom sets the cell size, and the texts are looked
        // for by colour.
        const auto difference = compareTolerantly(image, *reference, facts.zoom, facts.texts);
        ASSERT_TRUE(difference.sameSize) << hint;
        EXPECT_EQ(difference.cellsOff, 0)
            << "of " << difference.cells << " cells, largest mean difference " << difference.worstCellDelta
            << " at " << difference.worstCell.x << ", " << difference.worstCell.y << "; " << hint;
        for (const auto& text : difference.missingTexts)
            ADD_FAILURE() << "text \"" << text << "\" is missing or in another colour; " << hint;
        return;
    }
    const auto difference = compareImages(image, *reference, kPictureChannelTolerance);
    ASSERT_TRUE(difference.sameSize) << hint;
    // Widened before multiplying. A 640 by 360 picture has 230400 pixels, and a share of 0.002
    // gives 460.8, cut to 460 allowed mismatches.
    const int64_t pixels = int64_t{image.getWidth()} * image.getHeight();
    EXPECT_LE(difference.mismatchedPixels, static_cast<int64_t>(pixels * kPictureMismatchShare))
        << "largest channel difference " << difference.maxChannelDelta << "; " << hint;
}

} // namespace kiv::test
