// A map update, the map sent and the mapping re-read by the host, guarded against re-entry: a request made
// while the host re-reads only marks the running update to repeat, and one update makes at most four passes.
#pragma once

#include "framework/controller/catch_slots.h"
#include "public.sdk/source/vst/vsteditcontroller.h"

namespace kiv
{

class CcMapPublisher
{
public:
    static constexpr int kMaxPasses = 4;

    // sendRows() sends the current map; restart() asks the host to re-read the mapping and answers false
    // when there is nobody to ask. restart() may start another update, which then only marks it pending.
    template <typename SendRows, typename Restart> void publishWith(SendRows&& sendRows, Restart&& restart)
    {
        if (active_)
        {
            pending_ = true;
            return;
        }
        for (int pass = 0; pass < kMaxPasses; ++pass)
        {
            pending_ = false;
            sendRows();
            ActiveScope scope(active_);
            if (!restart())
                return;
            if (!pending_)
                return;
        }
    }

    // Sends the slots' map from the controller and has its component handler re-read the mapping; without
    // a handler the map is sent once.
    void publish(const CatchSlots& slots, Steinberg::Vst::EditController& controller);

    bool active() const { return active_; }
    bool pending() const { return pending_; }

private:
    // Clears the flag however restart() leaves, so that a throwing handler cannot block later updates.
    struct ActiveScope
    {
        explicit ActiveScope(bool& flag) : flag_(flag) { flag_ = true; }
        ~ActiveScope() { flag_ = false; }
        bool& flag_;
    };

    bool active_ = false;
    bool pending_ = false;
};

} // namespace kiv
