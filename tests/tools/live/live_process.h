// LiveProcess: `lissor live` (or any program) started as a child, its output in files the test reads.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kiv::live_test
{

// The child is killed on destruction if it still runs.
class LiveProcess
{
public:
    explicit LiveProcess(const std::vector<std::string>& arguments);
    ~LiveProcess();
    LiveProcess(const LiveProcess&) = delete;
    LiveProcess& operator=(const LiveProcess&) = delete;

    bool started() const { return pid > 0; }
    std::string out() const;
    std::string err() const;
    // Waits until the standard output holds the text, the child ended, or the time passed.
    bool waitForOutput(const std::string& text, std::chrono::seconds timeout = std::chrono::seconds(60));
    void signal(int number);
    // The exit status, or none when it is still running at the deadline (or ended by a signal).
    std::optional<int> waitForExit(std::chrono::seconds timeout = std::chrono::seconds(60));

private:
    bool running();
    pid_t pid = -1;
    std::optional<int> status;
    bool waitedOut = false;
    std::filesystem::path folder, outFile, errFile;
};

} // namespace kiv::live_test
