// A Linux host's run loop that a test or idle calls step: descriptors are polled, timers fire when due.
// their deadlines.
#pragma once

#include "pluginterfaces/gui/iplugview.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

namespace kiv::x11host
{

// Owned by the test (a member or a local); the plug-in's references are counted but never delete it.
// Handlers are held with a reference while registered, as hosts do.
class RunLoop : public Steinberg::Linux::IRunLoop
{
public:
    using Clock = std::chrono::steady_clock;

    RunLoop() = default;
    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;
    virtual ~RunLoop();

    Steinberg::tresult PLUGIN_API registerEventHandler(Steinberg::Linux::IEventHandler* handler,
                                                       Steinberg::Linux::FileDescriptor fd) override;
    Steinberg::tresult PLUGIN_API unregisterEventHandler(Steinberg::Linux::IEventHandler* handler) override;
    Steinberg::tresult PLUGIN_API registerTimer(Steinberg::Linux::ITimerHandler* handler,
                                                Steinberg::Linux::TimerInterval milliseconds) override;
    Steinberg::tresult PLUGIN_API unregisterTimer(Steinberg::Linux::ITimerHandler* handler) override;

    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override;
    Steinberg::uint32 PLUGIN_API addRef() override { return ++references; }
    Steinberg::uint32 PLUGIN_API release() override { return --references; }

    // One turn: waits at most maxWait for a readable descriptor or the next timer deadline, then calls the
    // handlers of the readable descriptors and every timer that is due. Answers the number of calls made.
    int step(std::chrono::milliseconds maxWait = std::chrono::milliseconds(0));
    // Steps until done() holds or timeout passed; answers done().
    bool runUntil(const std::function<bool()>& done,
                  std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));
    // Steps for the given time.
    void runFor(std::chrono::milliseconds duration);

    std::size_t eventHandlerCount() const { return eventHandlers.size(); }
    std::size_t timerCount() const { return timers.size(); }
    bool hasEventHandlerFor(Steinberg::Linux::FileDescriptor fd) const;
    // Interval of a registered timer handler in ms, or -1 when it is not registered.
    int64_t timerInterval(Steinberg::Linux::ITimerHandler* handler) const;
    // References the plug-in holds on the run loop right now.
    int32_t referenceCount() const { return references.load(); }
    // Calls made to timer handlers so far.
    uint64_t timerCallCount() const { return timerCalls; }

private:
    struct EventEntry
    {
        uint64_t id;
        Steinberg::Linux::IEventHandler* handler;
        Steinberg::Linux::FileDescriptor fd;
    };
    struct TimerEntry
    {
        uint64_t id;
        Steinberg::Linux::ITimerHandler* handler;
        Clock::duration interval;
        Clock::time_point due;
    };

    bool eventEntryAlive(uint64_t id) const;
    bool timerEntryAlive(uint64_t id) const;
    int dispatchReadable(std::chrono::milliseconds wait);
    int dispatchDueTimers();

    std::vector<EventEntry> eventHandlers;
    std::vector<TimerEntry> timers;
    uint64_t nextId = 1;
    uint64_t timerCalls = 0;
    std::atomic<int32_t> references{0};
};

} // namespace kiv::x11host
