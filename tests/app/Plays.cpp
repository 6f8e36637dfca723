/*
 * Turns entries of the play list, a JSON file in the plays folder, into replays of the city.
 * ReadPlays parses the list, FindPlay reads it anew and picks one play by its script, and Start
 * builds the replay. Start stores the saved data before it creates the replay, then places the
 * hero and the car in it.
 */
#include "app/Plays.h"

#include "engine/core/Data.h"
#include "src/core/BaseProfile.h"
#include "src/progress/PlayerInfoManager.h"
#include "src/quests/QwestProfile.h"
#include "support/TestProfile.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace app {

namespace {
const std::filesystem::path PlayFolder = CITY_PLAYS;

engine::Vector3 ReadVector(const engine::DataNode& v)
{
    // A bare 0 is also a null pointer constant, so the typed index keeps clear of the operator[]
    // that takes a member name.
    return {v[std::size_t{0}].AsFloat(), v[std::size_t{1}].AsFloat(), v[std::size_t{2}].AsFloat()};
}
} // namespace

std::filesystem::path Play::File() const { return PlayFolder / (script + ".json"); }

std::unique_ptr<CityReplay> Play::Start(const std::filesystem::path& saveDirectory) const
{
    if ((money || !resolved.empty()) && !saveDirectory.empty()) {
        // The profile lives for this block alone and is gone before the replay below is built on
        // the same directory.
        TestProfile saved(saveDirectory);
        // Tests presence, not value: a play with "money": 0 stores the 0.
        if (money)
            Game::BaseProfile::StoreValue(*money, Game::PlayerInfoManager::SavedKey(Game::PlayerInfoType::Money));
        for (const std::string& name : resolved)
            Game::GlobalComponent::Qwest::QwestProfile::StoreResolved(name);
    }
    auto replay = std::make_unique<CityReplay>(CityReplay::ScriptFile{File(), script}, "Game", saveDirectory);
    if (at)
        replay->PlaceHero(*at, yaw);
    if (car)
        replay->PlaceCar(*car, carYaw);
    return replay;
}

void PrintTo(const Play& play, std::ostream* out) { *out << play.script; }

std::vector<Play> ReadPlays()
{
    std::ifstream file(PlayFolder / "Plays.json");
    std::stringstream text;
    text << file.rdbuf();
    const auto document = engine::DataDocument::Parse(text.str());
    std::vector<Play> plays;
    if (!document)
        return plays;
    const engine::DataNode list = document->Root();
    for (std::size_t i = 0; i < list.Size(); ++i) {
        const engine::DataNode entry = list[i];
        // The optional members start out empty and are filled below just when their key is there,
        // which keeps "missing" apart from a zero.
        Play play{entry["script"].AsString(), std::nullopt, entry["yaw"].AsFloat(), std::nullopt, entry["carYaw"].AsFloat(),
                  std::nullopt, {}};
        if (entry.Has("at"))
            play.at = ReadVector(entry["at"]);
        if (entry.Has("car"))
            play.car = ReadVector(entry["car"]);
        if (entry.Has("money"))
            play.money = entry["money"].AsInt();
        if (entry.Has("resolved"))
            for (std::size_t k = 0; k < entry["resolved"].Size(); ++k)
                play.resolved.push_back(entry["resolved"][k].AsString());
        plays.push_back(play);
    }
    return plays;
}

std::optional<Play> FindPlay(const std::string& script)
{
    const std::vector<Play> plays = ReadPlays();
    const auto found = std::find_if(plays.begin(), plays.end(), [&](const Play& play) { return play.script == script; });
    if (found == plays.end())
        return std::nullopt;
    // Copies the play out, as the list it was found in dies with this call. Of two entries with
    // one script, the first is taken.
    return *found;
}

} // namespace app
