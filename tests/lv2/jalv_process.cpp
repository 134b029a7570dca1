// JalvProcess: posix_spawn with a pipe on standard input and a file for both outputs.
#include "jalv_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <sstream>
#include <thread>

// POSIX leaves this declaration to the program. Handing it to the spawn gives the child our
// environment, with settings such as DISPLAY.
extern char** environ;

namespace kiv::lv2test
{

// When the pipe or the spawn fails, pid stays at or returns to -1: started() is then false, and
// the other methods find no child to wait for.
JalvProcess::JalvProcess(const std::vector<std::string>& arguments)
{
    std::random_device random;
    folder = std::filesystem::temp_directory_path() / ("kiv_jalv_" + std::to_string(random()));
    std::filesystem::create_directories(folder);
    outFile = folder / "out.txt";
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[0], 0);
    // The child must not keep the writing end, or its standard input would never end when we close
    // ours.
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Has to follow the open of 1. Sharing that descriptor also shares the file position, so the
    // two outputs do not overwrite each other.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<char*> argv;
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    // The list has to end with null. The pointers lead into the caller's strings, which outlive
    // the spawn.
    argv.push_back(nullptr);
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[0]);
    input = pipeEnds[1];
}

// A child that ignores the closed pipe for 5 seconds is killed. The waitpid after it then collects
// the child, so no zombie stays behind.
JalvProcess::~JalvProcess()
{
    if (!quit(std::chrono::seconds(5)) && running())
    {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

bool JalvProcess::running()
{
    if (pid <= 0 || ended)
        return false;
    // A successful wait collects the child and frees its id for reuse, so ended prevents any later
    // wait or signal to it. The status stays for quit() and ending().
    if (waitpid(pid, &status, WNOHANG) == pid)
        ended = true;
    return !ended;
}

void JalvProcess::command(const std::string& line)
{
    const std::string text = line + "\n";
    if (input >= 0)
        (void)!write(input, text.data(), text.size());
}

// Reads the whole file anew each time, which also works after the child has ended.
std::string JalvProcess::output() const
{
    std::ifstream file(outFile);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

bool JalvProcess::waitForOutput(const std::string& text, std::chrono::seconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline)
    {
        if (output().find(text) != std::string::npos)
            return true;
        // The child may have written the text between the search above and its end, so the output
        // is searched once more.
        if (!running())
            return output().find(text) != std::string::npos;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

bool JalvProcess::quit(std::chrono::seconds timeout)
{
    if (input >= 0)
    {
        close(input);
        // Lets quit() be called again, as the destructor does after a test's own call, without
        // closing the descriptor twice.
        input = -1;
    }
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // The status means something only once the child has ended. A time that ran out, a signal or
    // another exit code all answer false.
    return ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace kiv::lv2test

namespace kiv::lv2test
{

void JalvProcess::signal(int number)
{
    // Asks first, so that a number is not sent to an id that is no longer the child's.
    if (running())
        kill(pid, number);
}

std::string JalvProcess::ending()
{
    // Also fetches the status of a child that has just ended, which the lines below then take
    // apart.
    if (running())
        return "running";
    if (WIFEXITED(status))
        return "exit " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return "signal " + std::to_string(WTERMSIG(status));
    return "?";
}

} // namespace kiv::lv2test
