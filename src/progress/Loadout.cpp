#include "src/progress/Loadout.h"

#include <array>
#include <utility>

namespace Game::Shop {

namespace {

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

} // namespace

std::string_view Loadout::KeyFromSkinSlot(SkinSlot slot)
{
    for (const auto& [each, key] : SkinKeys)
        if (each == slot)
            return key;
    return {};
}

std::map<std::string, int> Loadout::EmptySkin()
{
    std::map<std::string, int> skin;
    for (const auto& entry : SkinKeys)
        skin.emplace(entry.second, 0);
    return skin;
}

} // namespace Game::Shop
