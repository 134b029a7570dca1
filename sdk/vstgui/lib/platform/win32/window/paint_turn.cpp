// PaintTurn: one slim reader/writer lock of the process, taken exclusively for each paint.
#include "paint_turn.h"

#include <windows.h>

namespace VSTGUI::Win32
{

namespace
{
constinit SRWLOCK turn = SRWLOCK_INIT;
}

PaintTurn::PaintTurn() noexcept
{
    AcquireSRWLockExclusive(&turn);
}

PaintTurn::~PaintTurn()
{
    ReleaseSRWLockExclusive(&turn);
}

} // namespace VSTGUI::Win32
