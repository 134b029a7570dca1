// On Windows Direct2D and DirectWrite draw other edges and glyphs than cairo and pango (and Wine's Direct2D
// neither antialiases shapes nor draws round caps), so pictures are compared with the forgiving rule.
#include "reference_picture.h"

namespace kiv::test
{

bool drawsAsTheReferences()
{
    return false;
}

} // namespace kiv::test
