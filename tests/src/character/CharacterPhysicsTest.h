#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Paths.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "support/SceneryBuilders.h"

#include <gtest/gtest.h>

#include <memory>

// A world over the game's layer table and collision matrix, with box colliders to build small fixtures.
class CharacterPhysicsTest : public ::testing::Test {
protected:
    CharacterPhysicsTest()
    {
        engine::Paths::SetDataDirectory(CITY_ASSETS_DIR);
        engine::Layers::LoadDefaultTable();
    }
    ~CharacterPhysicsTest() override
    {
        runtime.reset();
        engine::Paths::SetDataDirectory({});
        engine::Layers::Reset();
    }

    void Steps(int count) { runtime->StepFrames(count, 0.02f); }
    // A new world for the next case of a table.
    void Fresh()
    {
        runtime.reset();
        runtime = std::make_unique<engine::Runtime>();
    }

    std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>();
};
