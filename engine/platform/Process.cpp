/*
 * Starts programs with posix_spawnp and has their exit collected, so that they do not stay behind
 * as zombies. The object owns the process id: Wait or a move takes it and leaves -1, and the
 * destructor reaps what is still owned.
 */
#include "engine/platform/Process.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <utility>

extern char** environ;

namespace engine {

namespace {

// Blocks until the process ends; a wait broken off by a signal is taken up again, any other
// failure gives -1.
int Reap(pid_t pid)
{
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The id of the process tracing this one, 0 when none is.
long TracerId()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    constexpr std::string_view Field = "TracerPid:";
    while (std::getline(status, line))
        if (line.starts_with(Field))
            return std::strtol(line.c_str() + Field.size(), nullptr, 10);
    return 0;
}

} // namespace

bool Process::BreakIntoDebugger()
{
    if (TracerId() == 0)
        return false;
    // Raised only under a tracer, because SIGTRAP by default ends the program.
    std::raise(SIGTRAP);
    return true;
}

std::optional<Process> Process::Start(const std::vector<std::string>& arguments, std::string& error)
{
    if (arguments.empty() || arguments.front().empty()) {
        error = "no program to start";
        return std::nullopt;
    }
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    // posix_spawnp finds the end of the list by this null; the other pointers borrow from
    // `arguments`, which outlives the call.
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (const int failed = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ)) {
        error = arguments.front() + " cannot be started: " + std::strerror(failed);
        return std::nullopt;
    }
    return Process(pid);
}

bool Process::StartDetached(const std::vector<std::string>& arguments)
{
    std::string error;
    std::optional<Process> process = Start(arguments, error);
    if (!process)
        Log::Warning("{}", error);
    return process.has_value();
}

Process::Process(Process&& other) noexcept : pid(std::exchange(other.pid, -1)) {}

Process::~Process()
{
    // The wait runs on its own thread so that destruction does not block, and it copies the id
    // because the object is going away.
    if (pid > 0)
        std::thread([pid = pid] { Reap(pid); }).detach();
}

int Process::Wait()
{
    return pid > 0 ? Reap(std::exchange(pid, -1)) : -1;
}

} // namespace engine
