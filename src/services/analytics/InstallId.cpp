/*
 * Returns the identifier kept in the profile, or draws and stores a new one. Changing the digit
 * count or alphabet in WellFormed makes kept ids fail the check, so existing installations would
 * get new ones.
 */
#include "src/services/analytics/InstallId.h"

#include "src/core/BaseProfile.h"

#include <algorithm>
#include <random>

namespace Game::Analytics {

namespace {

constexpr std::size_t Digits = 32;

bool WellFormed(const std::string& id)
{
    return id.size() == Digits &&
           std::all_of(id.begin(), id.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string MakeId()
{
    static constexpr char Hex[] = "0123456789abcdef";
    std::random_device system;
    std::string id;
    id.reserve(Digits);
    // Each draw supplies 32 bits, taken four at a time as 8 digits, so four draws fill the 32.
    while (id.size() < Digits) {
        const unsigned bits = system();
        for (int shift = 0; shift < 32; shift += 4)
            id += Hex[(bits >> shift) & 0xF];
    }
    return id;
}

} // namespace

std::string InstallId::Get()
{
    if (BaseProfile::HasKey(ProfileKey)) {
        std::string kept = BaseProfile::ResolveValue<std::string>(ProfileKey, {});
        if (WellFormed(kept))
            return kept;
    }
    std::string made = MakeId();
    BaseProfile::StoreValue(made, ProfileKey);
    return made;
}

} // namespace Game::Analytics
