#pragma once

#include "src/camera/CameraManager.h"
#include "src/camera/MultiCamera.h"
#include "src/camera/collision/CameraCollision.h"
#include "src/camera/config/CollisionConfig.h"
#include "src/camera/modes/CameraMode.h"
#include "src/input/CustomInput.h"
#include "src/input/InputManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Paths.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "support/SceneryBuilders.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

// A headless camera rig with the game's physics and layer settings: "GameCamera" holding the view collision,
// an input hub with the custom preset, the manager on the rig camera's object, and the mode objects that
// `addModes` puts under the root before the manager wakes.
class CameraRigTest : public ::testing::Test {
protected:
    static constexpr float Frame = 1.0f / 60.0f;

    CameraRigTest()
    {
        engine::Paths::SetDataDirectory(CITY_ASSETS_DIR);
        engine::Layers::LoadDefaultTable();
        root = engine::GameObject::Create("GameCamera");
        root->AddComponent<Game::Character::Config::CollisionConfig>();
        collision = root->AddComponent<Game::Character::Collision::CameraCollision>();
        engine::GameObject* hub = Child("Input");
        hub->SetActive(false);
        custom = hub->AddComponent<Game::Character::Input::CustomInput>();
        hub->AddComponent<Game::Character::Input::InputManager>()->Preset = Game::Character::Input::InputPreset::Custom;
        hub->SetActive(true);
        target = engine::GameObject::Create("Target");
    }
    ~CameraRigTest() override
    {
        engine::Paths::SetDataDirectory({});
        engine::Layers::Reset();
    }

    engine::GameObject* Child(const std::string& name)
    {
        engine::GameObject* o = engine::GameObject::Create(name);
        o->transform().SetParent(&root->transform(), false);
        return o;
    }
    template <typename Mode>
    Mode* AddMode(const std::string& name)
    {
        return Child(name)->AddComponent<Mode>();
    }

    // The rig camera at `position` looking along +z, with the manager starting `startMode`.
    Game::Character::CameraManager& MakeManager(Game::Character::Modes::CameraMode* startMode,
                                                const engine::Vector3& position = {0, 0, -4})
    {
        engine::GameObject* rig = Child("Rig");
        rig->SetActive(false);
        rig->transform().SetPosition(position);
        lens = rig->AddComponent<engine::Camera>();
        camera = rig->AddComponent<Game::Character::MultiCamera>();
        camera->rigCameras = {lens};
        manager = rig->AddComponent<Game::Character::CameraManager>();
        manager->ActivateModeOnStart = startMode;
        manager->CameraTarget = &target->transform();
        rig->SetActive(true);
        return *manager;
    }
    // A mode and its configuration on one object, `tune` applied to the configuration before the mode wakes,
    // started by a new manager with the rig camera at `cameraAt`.
    template <typename Mode, typename Cfg>
    Mode& StartMode(const std::string& name, const std::function<void(Cfg&)>& tune,
                    const engine::Vector3& cameraAt = {0, 0, -4})
    {
        engine::GameObject* object = Child(name);
        Cfg* cfg = object->AddComponent<Cfg>();
        if (tune)
            tune(*cfg);
        Mode* mode = object->AddComponent<Mode>();
        MakeManager(mode, cameraAt);
        return *mode;
    }
    void Step(int frames = 1, float delta = Frame) { runtime.StepFrames(frames, delta); }
    // Frames with `push` writing the slots through the custom preset before each; the slots are cleared after
    // each, as that preset never clears them itself.
    void StepWith(const std::function<void()>& push, int frames = 1)
    {
        for (int i = 0; i < frames; ++i) {
            push();
            Step();
            Game::Character::Input::InputManager::Instance().ResetInputArray();
        }
    }
    engine::Transform& Camera() const { return camera->transform(); }
    // Writes a slot the custom preset has no call for; it keeps its value until written again.
    static void SetSlot(Game::Character::Input::InputType type, bool value)
    {
        Game::Character::Input::InputManager::Instance().GetInput(type) = {true, type, value, true};
    }

    engine::Runtime runtime;
    engine::GameObject* root = nullptr;
    engine::GameObject* target = nullptr;
    Game::Character::Collision::CameraCollision* collision = nullptr;
    Game::Character::Input::CustomInput* custom = nullptr;
    engine::Camera* lens = nullptr;
    Game::Character::MultiCamera* camera = nullptr;
    Game::Character::CameraManager* manager = nullptr;
};
