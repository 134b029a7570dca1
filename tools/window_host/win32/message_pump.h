// A host's message loop on Windows that a test steps: the thread's queued messages are dispatched, WM_TIMER
// among them, as a host's loop dispatches them.
#pragma once

#include <windows.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <set>

namespace kiv::win32host
{

// Translates and dispatches as hosts do, so that keys come with their WM_CHAR.
class MessagePump
{
public:
    MessagePump() = default;
    MessagePump(const MessagePump&) = delete;
    MessagePump& operator=(const MessagePump&) = delete;

    // One turn: waits at most maxWait for a message, then dispatches every message queued. Answers the
    // number of messages dispatched.
    int step(std::chrono::milliseconds maxWait = std::chrono::milliseconds(0));
    // Steps until done() holds or timeout passed; answers done().
    bool runUntil(const std::function<bool()>& done,
                  std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));
    // Steps for the given time.
    void runFor(std::chrono::milliseconds duration);

    // WM_TIMER messages dispatched so far.
    uint64_t timerCallCount() const { return timerCalls; }
    // Whether a window that WM_TIMER messages were dispatched to still exists: a timer can only outlive its
    // frame on a window that is still there.
    bool timerWindowsRemain() const;

private:
    uint64_t timerCalls = 0;
    std::set<HWND> timerWindows;
};

} // namespace kiv::win32host
