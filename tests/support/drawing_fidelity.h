// drawingFidelity: what the system's drawing does that a pixel test may rely on; Wine's Direct2D lacks some.
#pragma once

namespace kiv::test
{

struct DrawingFidelity
{
    /** Shapes get partly covered pixels at their edges in antialiased mode. */
    bool antialiasedShapes{true};
    /** Round and square caps reach beyond a line's end points. */
    bool lineCaps{true};
};

/** Each system's file says; on Windows it asks whether the program runs under Wine. */
DrawingFidelity drawingFidelity();

} // namespace kiv::test
