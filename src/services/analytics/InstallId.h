#pragma once

#include <string>

namespace Game::Analytics {

// The id analytics knows this installation by: 128 random bits from the system's random source, made on first
// use and kept in the profile, where the progress reset leaves it. Nothing of the device, its hardware or an
// advertising service goes into it.
class InstallId {
public:
    static constexpr const char* ProfileKey = "AnalyticsInstallId";

    // The kept id as 32 lower-case hexadecimal digits; a missing or malformed one is made afresh and kept.
    static std::string Get();
};

} // namespace Game::Analytics
