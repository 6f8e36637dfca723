#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "src/map/MarkForMiniMap.h"
#include "src/map/MiniMap.h"

#include <gtest/gtest.h>

#include <string>

namespace MapTests {

// The city's map as the game places it (its template from the game's assets), following a stand-in hero.
class MapTestWorld : public ::testing::Test {
protected:
    MapTestWorld();
    ~MapTestWorld() override;

    void Frames(int count) { runtime.StepFrames(count, 1.0f / 60.0f); }
    // A world object carrying a mark of the given look fields, at `at`.
    Game::MapStuff::MarkForMiniMap& Mark(const engine::Vector3& at, const std::string& icon = "UI/Map/Hospital",
                                         const std::string& arrow = "UI/Map/EdgeArrow");
    // The user mark's object.
    engine::GameObject& UserMark() const { return *map->UserMark.Get(); }

    engine::Runtime runtime;
    engine::GameObject* hero = nullptr;
    Game::MapStuff::MiniMap* map = nullptr;
};

} // namespace MapTests
