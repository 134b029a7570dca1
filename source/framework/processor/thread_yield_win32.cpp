// The thread yield and short sleeps on Windows: SwitchToThread, and Sleep in whole milliseconds.
#include "framework/processor/thread_yield.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace kiv
{

void yieldThread() noexcept
{
    SwitchToThread();
}

void sleepAtLeast(int32_t microseconds) noexcept
{
    // Sleep counts whole milliseconds; rounding up keeps every spell at least as long as asked.
    const int32_t milliseconds = microseconds <= 0 ? 0 : (microseconds + 999) / 1000;
    Sleep(static_cast<DWORD>(milliseconds));
}

} // namespace kiv
