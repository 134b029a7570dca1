// On Linux cairo antialiases shapes and draws every cap.
#include "drawing_fidelity.h"

namespace kiv::test
{

DrawingFidelity drawingFidelity()
{
    return {};
}

} // namespace kiv::test
