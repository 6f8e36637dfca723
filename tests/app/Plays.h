#pragma once

#include "app/CityReplay.h"

#include "engine/math/Vector3.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace app {

// One play of the play suite (tests/play/Plays.json): its script, where the hero, and the city's parked car when
// the play names a place for it, stand before the first frame, and the money the player starts with.
struct Play {
    std::string script;
    std::optional<engine::Vector3> at; // where the hero starts; his own start when missing
    float yaw = 0;
    std::optional<engine::Vector3> car; // where the parked car stands; its own place when missing
    float carYaw = 0;
    std::optional<int> money; // the player's saved money; a fresh profile's none when missing
    std::vector<std::string> resolved; // the quests saved as done, so the ones they open stand in the city

    std::filesystem::path File() const;
    // The city about to replay the play, the hero and the car where the play starts them, with the saved data of
    // `saveDirectory` (the play's money and resolved quests stored there first) when one is given.
    std::unique_ptr<CityReplay> Start(const std::filesystem::path& saveDirectory = {}) const;
};

void PrintTo(const Play& play, std::ostream* out);

// Every play of the list, in its order; none when the list cannot be read.
std::vector<Play> ReadPlays();
// The play of that script; none when the list holds no such play.
std::optional<Play> FindPlay(const std::string& script);

} // namespace app
