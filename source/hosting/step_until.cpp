// stepUntil: the deadline loop of the test hosts' run loops.
#include "hosting/step_until.h"

#include <algorithm>

namespace kiv::hostloop
{

bool stepUntil(const Step& step, const std::function<bool()>& done, std::chrono::milliseconds timeout,
               std::chrono::milliseconds maxTurn)
{
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + timeout;
    while (!done())
    {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now());
        if (left.count() <= 0)
            return done();
        step(std::min(left, maxTurn));
    }
    return true;
}

} // namespace kiv::hostloop
