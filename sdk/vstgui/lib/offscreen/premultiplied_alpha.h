// The offscreen image's alpha rule: words with premultiplied colour to straight colour and back.
#pragma once

#include <cstdint>

namespace VSTGUI
{

/** Both take and give one pixel word, alpha in the top byte and blue in the lowest, and round as cairo does,
 *  so pictures read the same on every system. */
uint32_t premultiply(uint32_t straight);
/** Transparent (all zero) where alpha is zero. */
uint32_t unpremultiply(uint32_t premultiplied);

} // namespace VSTGUI
