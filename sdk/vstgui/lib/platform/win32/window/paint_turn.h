// PaintTurn: the turn a frame window takes to draw with Direct2D, one thread of the process at a time.
#pragma once

namespace VSTGUI::Win32
{

/** Held while a frame window makes, draws with or drops its Direct2D target. Editors of two instances may
    run on two host threads; their paints, each a few milliseconds, take turns rather than meet inside the
    system's drawing stack (two threads drawing at once there have hung the process under Wine). Its lock
    is constant-initialised and never destroyed, so a host's exit-time clean-up may still close a frame.
    Not recursive: never taken inside a paint. */
class PaintTurn
{
public:
    PaintTurn() noexcept;
    ~PaintTurn();
    PaintTurn(const PaintTurn&) = delete;
    PaintTurn& operator=(const PaintTurn&) = delete;
};

} // namespace VSTGUI::Win32
