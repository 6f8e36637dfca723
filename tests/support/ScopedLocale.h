#pragma once

#include <cstdlib>
#include <optional>
#include <string>

// The device's locale (LC_ALL) for the life of the object, as a player's system would set it.
class ScopedLocale {
public:
    explicit ScopedLocale(const char* locale)
    {
        if (const char* saved = std::getenv("LC_ALL"))
            previous = saved;
        setenv("LC_ALL", locale, 1);
    }
    ~ScopedLocale()
    {
        if (previous)
            setenv("LC_ALL", previous->c_str(), 1);
        else
            unsetenv("LC_ALL");
    }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

private:
    std::optional<std::string> previous;
};
