#pragma once

#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace engine {

// A program started with an argument list, never through a shell, so no argument is ever read as a command.
// The program is looked up on PATH when its name has no slash.
class Process {
public:
    // Starts arguments[0] with the arguments; none, with `error` saying why, when it cannot be started.
    static std::optional<Process> Start(const std::vector<std::string>& arguments, std::string& error);
    // Starts it and reaps it in the background when it ends; false (logged) when it cannot be started.
    static bool StartDetached(const std::vector<std::string>& arguments);
    // Stops this program in the debugger attached to it; false, doing nothing, when none is attached.
    static bool BreakIntoDebugger();

    Process(Process&& other) noexcept;
    Process& operator=(Process&&) = delete;
    Process(const Process&) = delete;
    // A process never waited for is reaped in the background.
    ~Process();

    // Waits for the end; the exit status, or -1 when it ended by a signal.
    int Wait();

private:
    explicit Process(pid_t pid) : pid(pid) {}
    pid_t pid = -1;
};

} // namespace engine
