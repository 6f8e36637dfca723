#include "src/input/GameInput.h"

#include "src/camera/CameraManager.h"
#include "src/input/InputWrapper.h"
#include "src/camera/MultiCamera.h"
#include "src/camera/collision/CameraCollision.h"

#include "engine/core/Log.h"
#include "engine/physics/Physics.h"

#include <cmath>

namespace Game::Character::Input {

void GameInput::SetInput(std::span<Input> inputs, InputType type, InputValue value)
{
    Input& slot = inputs[static_cast<std::size_t>(type)];
    if (!slot.Enabled)
        return;
    slot.Value = std::move(value);
    slot.Valid = true;
}

bool GameInput::FindWaypointPosition(const engine::Vector2& mousePos, engine::Vector3& pos)
{
    pos = engine::Vector3::Zero();
    CameraManager* manager = CameraManager::Instance();
    const MultiCamera* camera = manager ? manager->RigCamera.Get() : nullptr;
    const auto* collision = Collision::CameraCollision::Instance();
    if (!camera || !collision) {
        engine::Log::Warning("No rig camera or view collision to pick a waypoint with");
        return false;
    }
    const engine::Ray ray = camera->ScreenPointToRay({mousePos.x, mousePos.y, 0.0f});
    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(ray)) {
        if (collision->GetCollisionClass(*hit.collider) == Collision::CollisionClass::Collision) {
            pos = hit.point;
            return true;
        }
    }
    return false;
}

void GameInput::ZoomByTouch(std::span<Input> inputs)
{
    const float zoom = InputWrapper::GetZoom("Zoom");
    if (std::abs(zoom) > engine::Mathf::Epsilon)
        SetInput(inputs, InputType::Zoom, zoom);
}

bool GameInput::RotateByTouch(std::span<Input> inputs)
{
    const float rotation = InputWrapper::GetRotation("Rotate");
    if (std::abs(rotation) <= engine::Mathf::Epsilon)
        return false;
    SetInput(inputs, InputType::Rotate, engine::Vector2(rotation, 0.0f));
    return true;
}

} // namespace Game::Character::Input
