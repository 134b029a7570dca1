// Comparing a rendered picture with a stored reference PNG.
#include "reference_picture.h"

#include <gtest/gtest.h>

namespace kiv::test
{

void expectMatchesReference(const VSTGUI::OffscreenImage& image, const std::string& referencePath,
                            const std::string& hint)
{
    const auto reference = VSTGUI::OffscreenImage::readPng(referencePath);
    ASSERT_TRUE(reference.has_value()) << "no reference " << referencePath << "; " << hint;
    const auto difference = compareImages(image, *reference, kPictureChannelTolerance);
    ASSERT_TRUE(difference.sameSize) << hint;
    const int64_t pixels = int64_t{image.getWidth()} * image.getHeight();
    EXPECT_LE(difference.mismatchedPixels, static_cast<int64_t>(pixels * kPictureMismatchShare))
        << "largest channel difference " << difference.maxChannelDelta << "; " << hint;
}

} // namespace kiv::test
