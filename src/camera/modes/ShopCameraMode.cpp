/*
 * Keeps a helper object posed beside the presented target and eases the camera rig onto that pose
 * frame by frame. Init and a change of target both pose the helper through PlaceViewpoint, while
 * GameUpdate only reads it, so a target that moves within its parent is not followed until one of
 * them runs again.
 */
#include "src/camera/modes/ShopCameraMode.h"

#include "src/camera/MultiCamera.h"

#include "engine/core/TypeInfo.h"
#include "engine/math/Quaternion.h"

namespace Game::Character::Modes {

using engine::Vector3;

namespace {

// The viewpoint stands this far along the negative x of the target's parent.
constexpr float SideOffset = -2.0f;

} // namespace

void ShopCameraMode::Init()
{
    CameraMode::Init();
    PlaceViewpoint();
}

void ShopCameraMode::SetCameraTarget(engine::Transform* target)
{
    Target = target;
    PlaceViewpoint();
}

void ShopCameraMode::PlaceViewpoint()
{
    if (!Target)
        return;
    if (!positionFinder)
        positionFinder = engine::GameObject::Create("Position Finder");
    engine::Transform& finder = positionFinder->transform();
    finder.SetParent(Target->Parent(), false);
    finder.SetLocalRotation(Target->LocalRotation());
    const Vector3& local = Target->LocalPosition();
    // Only y and z come from the target: its own local x is dropped, so a target at x = 0.5 is
    // viewed from 2.5 units away.
    finder.SetLocalPosition({SideOffset, local.y, local.z});
    finder.LookAt(*Target);
}

void ShopCameraMode::GameUpdate()
{
    if (!positionFinder || !RigCamera)
        return;
    engine::Transform& rig = RigTransform();
    const engine::Transform& finder = positionFinder->transform();
    // At a share of 0.01, about 37 percent of the way is still left after 100 frames.
    rig.SetPosition(Vector3::Lerp(rig.Position(), finder.Position(), CameraSpeed));
    rig.SetRotation(engine::Quaternion::Slerp(rig.Rotation(), finder.Rotation(), CameraSpeed));
}

void ShopCameraMode::Declare(engine::Declaration<ShopCameraMode>& d)
{
    d.Inherit<CameraMode>().Field("CameraSpeed", &ShopCameraMode::CameraSpeed);
}

} // namespace Game::Character::Modes

ENGINE_REGISTER_TYPE(Game::Character::Modes::ShopCameraMode);
