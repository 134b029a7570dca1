// Comparing a rendered picture with a stored reference PNG, with the tolerance every picture test uses.
#pragma once

#include "vstgui/lib/offscreen/offscreen_image.h"

#include <string>

namespace kiv::test
{

// Antialiasing and glyph rendering may differ by a few levels between library versions; shapes and text
// may not: a channel may be this far off, and this share of the pixels may be further off.
constexpr int32_t kPictureChannelTolerance = 16;
constexpr double kPictureMismatchShare = 0.002;

// Adds a test failure unless `image` matches the PNG at `referencePath` in size and, within the tolerance,
// in content. `hint` ends each failure message (where the references come from, what to compare).
void expectMatchesReference(const VSTGUI::OffscreenImage& image, const std::string& referencePath,
                            const std::string& hint);

} // namespace kiv::test
