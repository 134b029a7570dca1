// A host's message loop on Windows that a test steps.
#include "win32host/message_pump.h"

#include <algorithm>

namespace kiv::win32host
{

// Steps a Windows message loop on the calling thread, so that a test decides when windows get
// their messages. A step waits up to the given time, then dispatches until the queue is empty;
// runUntil and runFor repeat it in slices of at most 10 ms. Window timer messages are counted and
// their windows remembered, so a test can ask whether one still exists.
int MessagePump::step(std::chrono::milliseconds maxWait)
{
    if (maxWait.count() > 0)
        MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(maxWait.count()), QS_ALLINPUT,
                                    MWMO_INPUTAVAILABLE);
    int dispatched = 0;
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != 0)
    {
        if (message.message == WM_TIMER && message.hwnd != nullptr)
        {
            ++timerCalls;
            timerWindows.insert(message.hwnd);
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
        ++dispatched;
    }
    return dispatched;
}

bool MessagePump::runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout)
{
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + timeout;
    while (!done())
    {
        // Rounded up, so 0.3 ms left counts as 1 ms and the loop does not end before the deadline.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now());
        // A last look, as the condition may have come true since the loop's check.
        if (left.count() <= 0)
            return done();
        step(std::min(left, std::chrono::milliseconds(10)));
    }
    return true;
}

void MessagePump::runFor(std::chrono::milliseconds duration)
{
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + duration;
    for (;;)
    {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now());
        if (left.count() <= 0)
            return;
        step(std::min(left, std::chrono::milliseconds(10)));
    }
}

bool MessagePump::timerWindowsRemain() const
{
    return std::any_of(timerWindows.begin(), timerWindows.end(), [](HWND w) { return IsWindow(w) != 0; });
}

} // namespace kiv::win32host
