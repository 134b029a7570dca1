// Runs a frame's timers on the host's Linux run loop, one timer handler per running timer.
#include "run_loop_timer_scheduler.h"

#include "../../../cvstguitimer.h"
#include "run_loop_handler.h"

#include <algorithm>

namespace VSTGUI::X11
{

// The host may keep a reference after unregistering, so the handler outlives its timer: detach() cuts it off.
class RunLoopTimerScheduler::Handler : public RunLoopHandler<Steinberg::Linux::ITimerHandler>
{
public:
    Handler(RunLoopTimerScheduler* owner, CVSTGUITimer* timer) : owner(owner), timer(timer) {}

    void PLUGIN_API onTimer() override
    {
        if (timer == nullptr)
            return;
        // The callback may stop the timer, which releases this handler.
        addRef();
        try
        {
            // Timers that the callback starts belong to the same frame's loop.
            TimerSchedulerScope scope(owner);
            timer->fire();
        }
        catch (...)
        {
            // Nothing may unwind into the host's loop.
        }
        release();
    }

    void detach() { timer = nullptr; }

private:
    RunLoopTimerScheduler* owner;
    CVSTGUITimer* timer;
};

RunLoopTimerScheduler::RunLoopTimerScheduler(Steinberg::Linux::IRunLoop* runLoop) : runLoop(runLoop) {}

RunLoopTimerScheduler::~RunLoopTimerScheduler()
{
    removeAll();
}

bool RunLoopTimerScheduler::addTimer(CVSTGUITimer* timer, uint32_t intervalMs)
{
    if (timer == nullptr || !runLoop)
        return false;
    // Listed before the host holds it, so that no failure can leave the host with a handler nobody removes.
    entries.reserve(entries.size() + 1);
    auto* handler = new Handler(this, timer);
    entries.push_back({timer, handler});
    if (runLoop->registerTimer(handler, std::max<uint32_t>(intervalMs, 1)) != Steinberg::kResultOk)
    {
        entries.pop_back();
        handler->release();
        return false;
    }
    return true;
}

void RunLoopTimerScheduler::removeTimer(CVSTGUITimer* timer)
{
    auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.timer == timer; });
    if (it == entries.end())
        return;
    Handler* handler = it->handler;
    entries.erase(it);
    handler->detach();
    runLoop->unregisterTimer(handler);
    handler->release();
}

void RunLoopTimerScheduler::removeAll()
{
    while (!entries.empty())
    {
        CVSTGUITimer* timer = entries.back().timer;
        removeTimer(timer);
        timer->schedulerGone(this);
    }
}

} // namespace VSTGUI::X11
