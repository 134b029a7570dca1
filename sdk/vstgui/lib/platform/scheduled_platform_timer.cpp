// The platform factory's timers, run by the same loops as CVSTGUITimer: a frame's run loop or the manual
// loop.
#include "scheduled_platform_timer.h"

#include "../cvstguitimer.h"

namespace VSTGUI
{

namespace
{
class ScheduledPlatformTimer : public IPlatformTimer
{
public:
    explicit ScheduledPlatformTimer(IPlatformTimerCallback* callback) : callback(callback) {}
    ~ScheduledPlatformTimer() noexcept override { stop(); }

    bool start(uint32_t periodMs) override
    {
        stop();
        timer = makeOwned<CVSTGUITimer>([this](CVSTGUITimer*) { callback->fire(); }, periodMs, true);
        return timer->isRunning();
    }
    bool stop() override
    {
        if (!timer)
            return false;
        timer->stop();
        timer = nullptr;
        return true;
    }

private:
    IPlatformTimerCallback* callback;
    SharedPointer<CVSTGUITimer> timer;
};
} // namespace

std::unique_ptr<IPlatformTimer> createScheduledPlatformTimer(IPlatformTimerCallback* callback)
{
    return std::make_unique<ScheduledPlatformTimer>(callback);
}

} // namespace VSTGUI
