// JalvProcess: jalv (or jalv.gtk3) started as a child with a pipe as its standard input, which it reads its
// commands from and ends on when the pipe closes.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace kiv::lv2test
{

class JalvProcess
{
public:
    explicit JalvProcess(const std::vector<std::string>& arguments);
    // Closes the pipe, then waits a little and kills the child if it still runs.
    ~JalvProcess();
    JalvProcess(const JalvProcess&) = delete;
    JalvProcess& operator=(const JalvProcess&) = delete;

    bool started() const { return pid > 0; }
    bool running();
    pid_t id() const { return pid; }
    void signal(int number);
    // A line for jalv's command prompt ("set 3 9", ...).
    void command(const std::string& line);
    std::string output() const;
    bool waitForOutput(const std::string& text, std::chrono::seconds timeout = std::chrono::seconds(30));
    // Closes the pipe and answers whether jalv ended by itself in time with status 0.
    bool quit(std::chrono::seconds timeout = std::chrono::seconds(10));
    // How it ended: "exit N", "signal N" or "running".
    std::string ending();

private:
    pid_t pid = -1;
    int input = -1;
    bool ended = false;
    int status = -1;
    std::filesystem::path folder, outFile;
};

} // namespace kiv::lv2test
