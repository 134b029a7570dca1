// Comparing a rendered picture with a stored reference PNG, with the tolerance every picture test uses.
#pragma once

#include "vstgui/lib/offscreen/offscreen_image.h"
#include "vstgui/lib/testing/text_area_context.h"

#include <string>
#include <vector>

namespace kiv::test
{

// Antialiasing and glyph rendering may differ by a few levels between library versions; shapes and text
// may not: a channel may be this far off, and this share of the pixels may be further off.
constexpr int32_t kPictureChannelTolerance = 16;
constexpr double kPictureMismatchShare = 0.002;

/** What a picture holds besides its pixels: the zoom it is drawn at and its texts. The forgiving comparison
 *  of a system whose drawing is not the references' needs them. */
struct PictureFacts
{
    double zoom{1.};
    std::vector<VSTGUI::TextArea> texts;
};

/** Whether this system draws as the references were drawn (cairo and pango); each system's file says. */
bool drawsAsTheReferences();

// Adds a test failure unless `image` matches the PNG at `referencePath` in size and, within the tolerance,
// in content: pixel by pixel where the system draws as the references do, else by compareTolerantly.
// `hint` ends each failure message (where the references come from, what to compare).
void expectMatchesReference(const VSTGUI::OffscreenImage& image, const std::string& referencePath,
                            const std::string& hint, const PictureFacts& facts = {});

} // namespace kiv::test
