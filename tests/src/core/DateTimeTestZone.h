#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

// Puts the C library's local time zone at a fixed offset for one test and restores the previous zone after.
class DateTimeTestZone {
public:
    // A POSIX zone text: "<+03>-3" is three hours east of UTC all year.
    explicit DateTimeTestZone(const char* zone)
    {
        if (const char* current = std::getenv("TZ")) {
            previous = current;
        }
        setenv("TZ", zone, 1);
        tzset();
    }
    ~DateTimeTestZone()
    {
        if (previous) {
            setenv("TZ", previous->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    DateTimeTestZone(const DateTimeTestZone&) = delete;
    DateTimeTestZone& operator=(const DateTimeTestZone&) = delete;

private:
    std::optional<std::string> previous;
};
