// LiveProcess: a child program with its standard output and error in files.
#include "live_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <thread>

// Starts a program with its input from /dev/null and its output in two files of a temporary
// folder, then answers questions about it by polling. running() does the reaping and records the
// exit status; the waits, signal() and the destructor all go through it, so the pid is not used
// once the child has been reaped.
extern char** environ;

namespace kiv::live_test
{

namespace
{
// A file that can't be opened gives an empty string.
std::string contents(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
} // namespace

LiveProcess::LiveProcess(const std::vector<std::string>& arguments)
{
    // mkdtemp writes the final name into this array, so it can't be a string literal.
    char pattern[] = "/tmp/lissor-live-test-XXXXXX";
    if (mkdtemp(pattern) == nullptr)
        return;
    folder = pattern;
    outFile = folder / "out.txt";
    errFile = folder / "err.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // A cross build's programs run under its emulator (its words first, found on the PATH).
    std::vector<std::string> words;
    std::istringstream emulator(KIV_EMULATOR);
    for (std::string word; emulator >> word;)
        words.push_back(word);
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // These pointers point into the strings of words, so words must be complete before this loop
    // and outlive the spawn.
    for (const std::string& a : words)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // The pid is unspecified after a failed spawn; -1 makes started() and running() answer false.
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
}

LiveProcess::~LiveProcess()
{
    if (running())
    {
        // SIGKILL can't be caught, so the blocking wait that reaps the child ends.
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    // With an error code remove_all reports a failure without throwing out of the destructor.
    std::error_code ec;
    if (!folder.empty())
        std::filesystem::remove_all(folder, ec);
}

std::string LiveProcess::out() const
{
    return contents(outFile);
}

std::string LiveProcess::err() const
{
    return contents(errFile);
}

bool LiveProcess::running()
{
    if (pid <= 0 || status || waitedOut)
        return false;
    int raw = 0;
    // With WNOHANG, 0 means the child still runs.
    if (waitpid(pid, &raw, WNOHANG) != pid)
        return true;
    // Set for an end by a signal too, where status stays empty, so that no later call waits again.
    waitedOut = true;
    if (WIFEXITED(raw))
        status = WEXITSTATUS(raw);
    return false;
}

bool LiveProcess::waitForOutput(const std::string& text, std::chrono::seconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline)
    {
        if (out().find(text) != std::string::npos)
            return true;
        // The child may have written the text between the read above and its end, so the file is
        // read once more.
        if (!running())
            return out().find(text) != std::string::npos;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

void LiveProcess::signal(int number)
{
    if (running())
        kill(pid, number);
}

std::optional<int> LiveProcess::waitForExit(std::chrono::seconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // running() is asked before the clock, so even a zero timeout picks up a child that has ended.
    while (running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return status;
}

} // namespace kiv::live_test
