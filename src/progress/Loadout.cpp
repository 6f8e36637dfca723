/*
 * Translates between saved slot keys and slots, collects the ids a loadout holds and mends one in
 * place. A single table serves the wearable keys in both directions, the empty skin map and the
 * mending, so they agree on which slots exist. Weapon keys are parsed as a prefix and an index
 * instead, with no upper limit on the index here.
 */
#include "src/progress/Loadout.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <set>
#include <utility>

namespace Game::Shop {

namespace {

// These texts are the keys of the saved map: after a change to one, Repair drops an id saved under
// the old text and adds the new key with 0.
constexpr std::array<std::pair<SkinSlot, std::string_view>, 23> SkinKeys{{
    {SkinSlot::Head, "HeadID"},
    {SkinSlot::Face, "FaceID"},
    {SkinSlot::Body, "BodyID"},
    {SkinSlot::Arms, "ArmsID"},
    {SkinSlot::Forearms, "ForearmsID"},
    {SkinSlot::Hands, "HandsID"},
    {SkinSlot::Thighs, "UpperLegsID"},
    {SkinSlot::Shins, "LowerLegsID"},
    {SkinSlot::Foots, "FootsID"},
    {SkinSlot::Hat, "HatID"},
    {SkinSlot::Glass, "GlassID"},
    {SkinSlot::Mask, "MaskID"},
    {SkinSlot::LeftBracelet, "LeftBraceletID"},
    {SkinSlot::RightBracelet, "RightBraceletID"},
    {SkinSlot::LeftHuckle, "LeftHuckleID"},
    {SkinSlot::RightHuckle, "RightHuckleID"},
    {SkinSlot::LeftPalm, "LeftPalmID"},
    {SkinSlot::RightPalm, "RightPalmID"},
    {SkinSlot::LeftToe, "LeftToeID"},
    {SkinSlot::RightToe, "RightToeID"},
    {SkinSlot::ExternalBody, "ExternalBodyID"},
    {SkinSlot::ExternalForearms, "ExternalForearmsID"},
    {SkinSlot::ExternalFoots, "ExternalFootsID"},
}};

// Cuts or pads with 0; true when the length was wrong.
bool FitLength(std::vector<int>& values, std::size_t length)
{
    if (values.size() == length)
        return false;
    values.resize(length, 0);
    return true;
}

} // namespace

std::optional<int> Loadout::WeaponSlotFromKey(std::string_view key)
{
    if (!key.starts_with(WeaponsKeyPrefix))
        return std::nullopt;
    const std::string_view digits = key.substr(WeaponsKeyPrefix.size());
    int index = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index, fromBase);
    // The rest of the key must be a number to its last character: "WeaponSlot7" gives 7, while
    // "WeaponSlot", "WeaponSlot7a" and "WeaponSlot-1" give none. An index too large for an int
    // sets the error and gives none too.
    if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size() || index < 0)
        return std::nullopt;
    return index;
}

std::string_view Loadout::KeyFromSkinSlot(SkinSlot slot)
{
    for (const auto& [each, key] : SkinKeys)
        if (each == slot)
            return key;
    return {};
}

std::optional<SkinSlot> Loadout::SkinSlotFromKey(std::string_view key)
{
    for (const auto& [slot, each] : SkinKeys)
        if (each == key)
            return slot;
    return std::nullopt;
}

std::map<std::string, int> Loadout::EmptySkin()
{
    std::map<std::string, int> skin;
    for (const auto& entry : SkinKeys)
        skin.emplace(entry.second, 0);
    return skin;
}

std::vector<int> Loadout::AllValues() const
{
    std::vector<int> values;
    values.reserve(Skin.size() + Weapons.size());
    for (const auto& [key, id] : Skin)
        values.push_back(id);
    for (const auto& [key, id] : Weapons)
        values.push_back(id);
    return values;
}

std::vector<int> Loadout::GetEquipedSkinIDs() const
{
    std::vector<int> ids;
    // The same id can stand under several slot keys, so it is taken only at its first appearance.
    for (const auto& [key, id] : Skin)
        if (id != 0 && std::find(ids.begin(), ids.end(), id) == ids.end())
            ids.push_back(id);
    return ids;
}

std::vector<std::string> Loadout::Repair()
{
    std::vector<std::string> mended;
    // The result of erase_if is the number of entries removed, so `known` counts the unknown keys.
    const std::size_t known = std::erase_if(Skin, [](const auto& entry) { return !SkinSlotFromKey(entry.first); });
    if (known > 0)
        mended.push_back("unknown wearable slots dropped");
    std::size_t missing = 0;
    // An existing key is left as it is by emplace, so a worn item keeps its slot and only real
    // insertions are counted.
    for (const auto& entry : SkinKeys)
        missing += Skin.emplace(entry.second, 0).second ? 1 : 0;
    if (missing > 0)
        mended.push_back("missing wearable slots emptied");
    // The single | runs both calls; with || a change to the active list would leave the passive
    // list unfitted.
    if (FitLength(ActiveSuperpowers, ActiveSuperpowersCount) | FitLength(PasiveSuperpowers, PasiveSuperpowersCount))
        mended.push_back("ability slots fitted to their number");
    // By slot index, not by the text order of the keys (WeaponSlot10 after WeaponSlot9).
    std::vector<std::pair<int, int*>> slots;
    // The pointers lead into the map, so clearing an id below changes the loadout itself. Weapons
    // must not lose entries while they are held. An entry whose key does not parse stays in the
    // map but takes no part in the comparison.
    for (auto& [key, id] : Weapons)
        if (const std::optional<int> index = WeaponSlotFromKey(key))
            slots.emplace_back(*index, &id);
    std::sort(slots.begin(), slots.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::set<int> seen;
    bool twice = false;
    // If slots 2, 9 and 10 hold 5, 7 and 5, slot 2 keeps its 5 and slot 10 becomes 0. Empty slots
    // are passed over, since 0 may repeat.
    for (auto& [index, id] : slots)
        if (*id != 0 && !seen.insert(*id).second) {
            *id = 0;
            twice = true;
        }
    if (twice)
        mended.push_back("a weapon held in two slots kept in the first");
    return mended;
}

} // namespace Game::Shop
