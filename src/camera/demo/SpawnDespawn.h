#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/TypeOf.h"
#include "engine/math/Vector3.h"

namespace Game::Character {
class CameraManager;
}

namespace Game::Character::Examples {

// Creates and removes a demo character and hands the camera to it; the next one appears where the last stood.
class SpawnDespawn final : public engine::Component {
public:
    engine::Ref<engine::GameObject> CharacterControllerPrefab;
    engine::Ref<engine::GameObject> CharacterControllerCurrent;

    void Spawn();
    void Despawn();

    void Start() override;

    static void Declare(engine::Declaration<SpawnDespawn>& d);

private:
    engine::Ref<CameraManager> cameraManager;
    engine::Vector3 position;
};

} // namespace Game::Character::Examples
