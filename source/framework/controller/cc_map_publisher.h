// The re-entry guard around a map update: a request made while the host re-reads the mapping only marks
// the running update to repeat, and one update makes at most four passes.
#pragma once

namespace kiv
{

class CcMapPublisher
{
public:
    static constexpr int kMaxPasses = 4;

    // sendRows() sends the current map; restart() asks the host to re-read the mapping and answers false
    // when there is nobody to ask. restart() may call publish() again, which then only marks it pending.
    template <typename SendRows, typename Restart> void publish(SendRows&& sendRows, Restart&& restart)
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
