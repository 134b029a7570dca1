// A host's Linux run loop that a test steps: file descriptors are polled, timers fire at their deadlines.
#include "hosting/run_loop.h"

#include "hosting/step_until.h"

#include <poll.h>

#include <algorithm>

using namespace Steinberg;

namespace kiv::x11host
{

// Plays the host's side of the SDK's Linux run loop: it keeps the registered descriptors and
// timers, and step() waits in poll() and then calls the handlers. Each entry holds one reference
// on its handler, dropped at unregistering or here. Handlers may register and unregister from
// inside their callbacks, so both dispatch functions work from a snapshot and look entries up
// again by id before each call. runUntil() and runFor() repeat step() through
// hostloop::stepUntil().
RunLoop::~RunLoop()
{
    for (auto& entry : eventHandlers)
        entry.handler->release();
    for (auto& entry : timers)
        entry.handler->release();
}

tresult PLUGIN_API RunLoop::queryInterface(const TUID iid, void** obj)
{
    if (obj == nullptr)
        return kInvalidArgument;
    *obj = nullptr;
    if (!FUnknownPrivate::iidEqual(iid, FUnknown::iid) &&
        !FUnknownPrivate::iidEqual(iid, Linux::IRunLoop::iid))
        return kNoInterface;
    // The caller receives a counted reference, which it must release.
    addRef();
    *obj = static_cast<Linux::IRunLoop*>(this);
    return kResultOk;
}

tresult PLUGIN_API RunLoop::registerEventHandler(Linux::IEventHandler* handler, Linux::FileDescriptor fd)
{
    if (handler == nullptr || fd < 0)
        return kInvalidArgument;
    // One handler may watch several descriptors, but each pair of handler and descriptor is
    // accepted once.
    for (const auto& entry : eventHandlers)
        if (entry.handler == handler && entry.fd == fd)
            return kInvalidArgument;
    handler->addRef();
    // Ids are handed out upwards and shared with the timers, so an entry registered anew is never
    // mistaken for the one it replaced.
    eventHandlers.push_back({nextId++, handler, fd});
    return kResultOk;
}

tresult PLUGIN_API RunLoop::unregisterEventHandler(Linux::IEventHandler* handler)
{
    if (handler == nullptr)
        return kInvalidArgument;
    bool found = false;
    // Entries are taken out before the references are dropped: a release may re-enter the loop.
    std::vector<Linux::IEventHandler*> dropped;
    std::erase_if(eventHandlers,
                  [&](const EventEntry& entry)
                  {
                      if (entry.handler != handler)
                          return false;
                      // One pointer is noted per entry, so a handler registered for three
                      // descriptors gets its three references released.
                      dropped.push_back(entry.handler);
                      return found = true;
                  });
    for (auto* h : dropped)
        h->release();
    return found ? kResultOk : kResultFalse;
}

tresult PLUGIN_API RunLoop::registerTimer(Linux::ITimerHandler* handler, Linux::TimerInterval milliseconds)
{
    if (handler == nullptr || milliseconds == 0)
        return kInvalidArgument;
    // The interval plays no part here: a handler has one timer at most and must unregister before
    // it can take another interval.
    for (const auto& entry : timers)
        if (entry.handler == handler)
            return kInvalidArgument;
    handler->addRef();
    const auto interval = std::chrono::milliseconds(milliseconds);
    timers.push_back({nextId++, handler, interval, Clock::now() + interval});
    return kResultOk;
}

tresult PLUGIN_API RunLoop::unregisterTimer(Linux::ITimerHandler* handler)
{
    if (handler == nullptr)
        return kInvalidArgument;
    auto it =
        std::find_if(timers.begin(), timers.end(), [&](const TimerEntry& e) { return e.handler == handler; });
    if (it == timers.end())
        return kResultFalse;
    // Erasing comes first, so a release that re-enters finds the timer gone and cannot disturb the
    // iterator.
    timers.erase(it);
    handler->release();
    return kResultOk;
}

bool RunLoop::hasEventHandlerFor(Linux::FileDescriptor fd) const
{
    return std::any_of(eventHandlers.begin(), eventHandlers.end(),
                       [&](const EventEntry& e) { return e.fd == fd; });
}

int64_t RunLoop::timerInterval(Linux::ITimerHandler* handler) const
{
    for (const auto& entry : timers)
        if (entry.handler == handler)
            return std::chrono::duration_cast<std::chrono::milliseconds>(entry.interval).count();
    return -1;
}

// The search goes by id and not by handler: a handler that unregisters and registers again during
// a callback has a new entry, which was not polled.
bool RunLoop::eventEntryAlive(uint64_t id) const
{
    return std::any_of(eventHandlers.begin(), eventHandlers.end(),
                       [&](const EventEntry& e) { return e.id == id; });
}

bool RunLoop::timerEntryAlive(uint64_t id) const
{
    return std::any_of(timers.begin(), timers.end(), [&](const TimerEntry& e) { return e.id == id; });
}

int RunLoop::dispatchReadable(std::chrono::milliseconds wait)
{
    std::vector<pollfd> fds;
    // The copy keeps polled[i] paired with fds[i] while callbacks change eventHandlers.
    std::vector<EventEntry> polled = eventHandlers;
    for (const auto& entry : polled)
        fds.push_back({entry.fd, POLLIN, 0});
    const int ready = ::poll(fds.data(), fds.size(), static_cast<int>(wait.count()));
    // Zero is a timeout and a negative result an error such as an interrupting signal; either way
    // no handler is called.
    if (ready <= 0)
        return 0;
    int calls = 0;
    for (std::size_t i = 0; i < polled.size(); ++i)
    {
        // poll() reports hang-ups and errors unasked. They are passed on as well, so that the
        // handler gets to notice a closed descriptor.
        if ((fds[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0)
            continue;
        // A handler called before may have unregistered this one.
        if (!eventEntryAlive(polled[i].id))
            continue;
        auto* handler = polled[i].handler;
        // This reference keeps the handler alive until its call returns, even if it unregisters
        // itself inside.
        handler->addRef();
        handler->onFDIsSet(polled[i].fd);
        handler->release();
        ++calls;
    }
    return calls;
}

int RunLoop::dispatchDueTimers()
{
    const auto now = Clock::now();
    // Ids are gathered first because onTimer() may change the timers vector. A timer registered
    // during this pass waits for a later turn.
    std::vector<uint64_t> due;
    for (const auto& entry : timers)
        if (entry.due <= now)
            due.push_back(entry.id);
    int calls = 0;
    for (uint64_t id : due)
    {
        auto it = std::find_if(timers.begin(), timers.end(), [&](const TimerEntry& e) { return e.id == id; });
        if (it == timers.end())
            continue;
        // The next deadline counts from now, so missed intervals are not made up: a 16 ms timer
        // due at 100 and reached at 150 fires once and is next due at 166. It is set before the
        // callback, after which the iterator may be invalid.
        it->due = now + it->interval;
        auto* handler = it->handler;
        handler->addRef();
        handler->onTimer();
        handler->release();
        ++timerCalls;
        ++calls;
    }
    return calls;
}

int RunLoop::step(std::chrono::milliseconds maxWait)
{
    auto wait = maxWait;
    const auto now = Clock::now();
    for (const auto& entry : timers)
    {
        // Rounding up matters: with 0.4 ms left, a wait of 0 would wake before the deadline and
        // find nothing due. From a maxWait of 50, timers due in 20.3 ms and 3 ms ago bring the
        // wait to 21 and then 0. clamp needs maxWait to be zero or more.
        const auto untilDue = std::chrono::ceil<std::chrono::milliseconds>(entry.due - now);
        wait = std::clamp(untilDue, std::chrono::milliseconds(0), wait);
    }
    int calls = 0;
    if (eventHandlers.empty())
    {
        // With no descriptors, poll() serves as a plain sleep.
        if (wait.count() > 0)
            ::poll(nullptr, 0, static_cast<int>(wait.count()));
    }
    else
    {
        calls += dispatchReadable(wait);
    }
    // Timers come after the wait, so one whose deadline ended it fires in this same turn.
    calls += dispatchDueTimers();
    return calls;
}

bool RunLoop::runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout)
{
    // Turns of at most 10 ms let done() be asked again even when no descriptor or timer wakes the
    // loop.
    return hostloop::stepUntil([this](std::chrono::milliseconds wait) { step(wait); }, done, timeout,
                               std::chrono::milliseconds(10));
}

void RunLoop::runFor(std::chrono::milliseconds duration)
{
    // Each turn already wakes for the next timer, so it may wait for all that is left.
    hostloop::stepUntil([this](std::chrono::milliseconds wait) { step(wait); }, [] { return false; },
                        duration, std::chrono::milliseconds::max());
}

} // namespace kiv::x11host
