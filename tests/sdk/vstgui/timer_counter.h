// Timer callbacks for the timer tests of every loop: one that counts its calls, and the one-shot that drops
// itself.
#pragma once

#include "vstgui/lib/cvstguitimer.h"

namespace VSTGUI::Test
{

struct Counter
{
    int fired = 0;
    SharedPointer<CVSTGUITimer> make(uint32_t ms, bool start = true)
    {
        return makeOwned<CVSTGUITimer>([this](CVSTGUITimer*) { ++fired; }, ms, start);
    }
};

/** The deferred-request pattern: the callback stops the timer and releases the last reference to it, which
    the holder keeps until then. */
struct SelfDroppingOneShot
{
    int fired = 0;
    SharedPointer<CVSTGUITimer> holder;
    void start(uint32_t ms)
    {
        holder = makeOwned<CVSTGUITimer>(
            [this](CVSTGUITimer* timer)
            {
                ++fired;
                timer->stop();
                holder = nullptr;
            },
            ms);
    }
};

} // namespace VSTGUI::Test
