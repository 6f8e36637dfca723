#pragma once

#include "src/camera/collision/CameraCollision.h"
#include "src/camera/collision/CollisionHost.h"
#include "src/camera/config/CollisionConfig.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Paths.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "support/SceneryBuilders.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

// Stands in for the camera rig: reports a chosen camera mode and records what the view collision asks of it.
class RecordingCollisionHost : public engine::Component, public Game::Character::Collision::CollisionHost {
public:
    std::optional<std::int32_t> currentMode;
    std::vector<float> nearClipPlanes;
    std::vector<std::string> faded;

    std::optional<std::int32_t> CurrentCameraModeType() const override { return currentMode; }
    void SetNearClipPlane(float distance) override { nearClipPlanes.push_back(distance); }
    void UpdateTransparency(engine::GameObject& occluder) override { faded.push_back(occluder.Name()); }
};

// A headless scene with the game's physics settings and a started view collision with default settings. The
// look point is the origin and the camera looks along +z, so it stands on the −z side.
class CollisionTest : public ::testing::Test {
protected:
    static constexpr float WantedDistance = 8.0f;

    CollisionTest()
    {
        engine::Paths::SetDataDirectory(CITY_ASSETS_DIR);
        engine::Layers::LoadDefaultTable();
        engine::GameObject* rig = engine::GameObject::Create("GameCamera");
        config = rig->AddComponent<Game::Character::Config::CollisionConfig>();
        host = rig->AddComponent<RecordingCollisionHost>();
        collision = rig->AddComponent<Game::Character::Collision::CameraCollision>();
        collision->SetHost(host);
        runtime.StepFrames(1, 0.02f);
    }
    ~CollisionTest() override
    {
        engine::Paths::SetDataDirectory({});
        engine::Layers::Reset();
    }

    // A wall across the view whose near face is `distance` behind the look point.
    engine::BoxCollider& WallBehind(float distance, const std::string& name = "Wall")
    {
        return SceneryBox(name, {0, 0, -distance - 0.5f}, {10, 10, 1});
    }
    void UseAlgorithm(const std::string& name) { config->SetSelection("Default", "CollisionAlgorithm", name); }

    struct Answer {
        float target;
        float distance;
    };
    Answer Process(float distance = WantedDistance, engine::Vector3 head = {0, 0, 0})
    {
        Answer answer{};
        collision->ProcessCollision({0, 0, 0}, head, engine::Vector3::Forward(), distance, answer.target, answer.distance);
        return answer;
    }

    engine::Runtime runtime;
    Game::Character::Config::CollisionConfig* config = nullptr;
    RecordingCollisionHost* host = nullptr;
    Game::Character::Collision::CameraCollision* collision = nullptr;
};
