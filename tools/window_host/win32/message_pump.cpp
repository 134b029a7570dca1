// A host's message loop on Windows that a test steps.
#include "window_host/win32/message_pump.h"

#include "hosting/step_until.h"

#include <algorithm>

namespace kiv::win32host
{

// Drains the calling thread's message queue in steps, so it must run on the thread that owns the
// windows. runUntil() and runFor() repeat step() in short turns through hostloop::stepUntil. Each
// step also notes which windows received WM_TIMER, and timerWindowsRemain() later checks whether
// one of them still exists.
int MessagePump::step(std::chrono::milliseconds maxWait)
{
    // Without MWMO_INPUTAVAILABLE, input that was already seen but not removed would not end the
    // wait.
    if (maxWait.count() > 0)
        MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(maxWait.count()), QS_ALLINPUT,
                                    MWMO_INPUTAVAILABLE);
    int dispatched = 0;
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != 0)
    {
        // Noted before the dispatch, since the handler may destroy the window. Timers without a
        // window are not counted.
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

// Turns of at most 10 ms, so that the condition is looked at again often.
constexpr std::chrono::milliseconds kMaxTurn(10);

bool MessagePump::runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout)
{
    return hostloop::stepUntil([this](std::chrono::milliseconds wait) { step(wait); }, done, timeout,
                               kMaxTurn);
}

void MessagePump::runFor(std::chrono::milliseconds duration)
{
    // The condition never holds, so only the duration ends the run.
    hostloop::stepUntil([this](std::chrono::milliseconds wait) { step(wait); }, [] { return false; },
                        duration, kMaxTurn);
}

bool MessagePump::timerWindowsRemain() const
{
    // False when no WM_TIMER has been noted yet.
    return std::any_of(timerWindows.begin(), timerWindows.end(), [](HWND w) { return IsWindow(w) != 0; });
}

} // namespace kiv::win32host
