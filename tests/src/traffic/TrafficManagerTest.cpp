#include "src/traffic/TrafficManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <stdexcept>

using Game::Traffic::TrafficManager;

namespace {

TEST(TrafficManagerTest, TheFirstManagerIsTheInstanceAndNoneIsAnError)
{
    engine::Runtime runtime;
    EXPECT_THROW(
        {
            try {
                TrafficManager::Instance();
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "TrafficManager is not initialized");
                throw;
            }
        },
        std::runtime_error);
    auto* first = engine::GameObject::Create("Traffic")->AddComponent<TrafficManager>();
    engine::GameObject::Create("Second")->AddComponent<TrafficManager>();
    EXPECT_EQ(&TrafficManager::Instance(), first);

    runtime.StepFrames(30, 0.1f);
    first->ResetTransformersSpawnTime();
    EXPECT_FLOAT_EQ(first->LastTransformerSpawnTime(), engine::Time::Now());
    EXPECT_GT(first->LastTransformerSpawnTime(), 2.9f);

    engine::Object::DestroyImmediate(&first->gameObject());
    EXPECT_THROW(TrafficManager::Instance(), std::runtime_error);
}

} // namespace
