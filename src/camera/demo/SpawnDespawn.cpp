/*
 * Keeps at most one demo character alive and points the camera at it. Start caches the camera
 * manager and the first spawn point; Spawn instantiates the prefab there and turns on the
 * manager's start mode, and Despawn saves the character's place for the next Spawn before removing
 * it.
 */
#include "src/camera/demo/SpawnDespawn.h"

#include "src/camera/CameraManager.h"
#include "src/camera/modes/CameraMode.h"

#include "engine/core/TypeInfo.h"
#include "engine/math/Quaternion.h"

namespace Game::Character::Examples {

void SpawnDespawn::Start()
{
    // Looked up once; without a manager, characters still come and go but the camera is left
    // alone.
    cameraManager = CameraManager::Instance();
    position = transform().Position();
}

void SpawnDespawn::Spawn()
{
    if (!CharacterControllerPrefab || CharacterControllerCurrent)
        return;
    CharacterControllerCurrent =
        engine::GameObject::Instantiate(*CharacterControllerPrefab, position, engine::Quaternion::Identity());
    if (!CharacterControllerCurrent || !cameraManager)
        return;
    // The target is set before the mode, so the mode starts with the new character already in
    // place as its target.
    cameraManager->SetCameraTarget(&CharacterControllerCurrent->transform());
    cameraManager->SetMode(cameraManager->ActivateModeOnStart.Get(), false);
}

void SpawnDespawn::Despawn()
{
    if (!CharacterControllerCurrent)
        return;
    // Read before Destroy, while the character's transform can still be used.
    position = CharacterControllerCurrent->transform().Position();
    engine::Object::Destroy(CharacterControllerCurrent.Get());
    // Spawn refuses while this reference is set, so clearing it is what allows the next character.
    CharacterControllerCurrent = nullptr;
    if (cameraManager)
        cameraManager->SetMode(static_cast<Modes::CameraMode*>(nullptr), false);
}

void SpawnDespawn::Declare(engine::Declaration<SpawnDespawn>& d)
{
    d.Field("CharacterControllerPrefab", &SpawnDespawn::CharacterControllerPrefab)
        .Field("CharacterControllerCurrent", &SpawnDespawn::CharacterControllerCurrent)
        .Operation("Spawn", &SpawnDespawn::Spawn)
        .Operation("Despawn", &SpawnDespawn::Despawn);
}

} // namespace Game::Character::Examples

ENGINE_REGISTER_TYPE(Game::Character::Examples::SpawnDespawn);
