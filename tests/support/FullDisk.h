#pragma once

#include <sys/resource.h>

#include <csignal>

// A disk that is full while this lives: files this process writes cannot grow past `bytes` (a limit on the
// size of its files stands in for the disk), and such writes fail instead of raising the signal.
class FullDisk {
public:
    explicit FullDisk(rlim_t bytes) : previousSignal(std::signal(SIGXFSZ, SIG_IGN))
    {
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit limited = saved;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FullDisk()
    {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousSignal);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit saved{};
    void (*previousSignal)(int);
};
