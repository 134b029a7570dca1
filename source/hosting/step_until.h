// stepUntil: a host's loop stepped in short turns until a condition holds or the time is up.
#pragma once

#include <chrono>
#include <functional>

namespace kiv::hostloop
{

// One turn of a host's loop, which waits at most the given time.
using Step = std::function<void(std::chrono::milliseconds maxWait)>;

// Steps with waits of at most maxTurn until done() holds or timeout passed; answers done(). The last turn
// waits only for what is left, so the loop never runs over.
bool stepUntil(const Step& step, const std::function<bool()>& done, std::chrono::milliseconds timeout,
               std::chrono::milliseconds maxTurn);

} // namespace kiv::hostloop
