// On Linux the pictures are drawn with cairo and pango, as the references were.
#include "reference_picture.h"

namespace kiv::test
{

bool drawsAsTheReferences()
{
    return true;
}

} // namespace kiv::test
