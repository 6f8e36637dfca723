/*
 * Finds the rig camera, input, target and collision at Init, then gives the derived modes shared
 * ways to turn, zoom, offset and probe the view. The derived Init runs this one first and picks
 * its own `config` afterwards. GameUpdate handles the projection, the marker sphere and the
 * configuration's blends, and leaves the following of the target to the derived modes. Zoom
 * factor, projection switch and marker all measure from cameraTarget, so a mode that moves its
 * look point has to keep that field current.
 */
#include "src/camera/modes/CameraMode.h"

#include "src/camera/CameraManager.h"
#include "src/camera/Math.h"
#include "src/camera/MultiCamera.h"
#include "src/camera/collision/CameraCollision.h"
#include "src/camera/config/Config.h"
#include "src/camera/modes/PitchClamp.h"
#include "src/input/InputManager.h"
#include "src/ui/CameraSensitivitySlider.h"

#include "engine/core/TypeInfo.h"
#include "engine/input/Input.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"

#include <cmath>
#include <memory>

namespace Game::Character::Modes {

using engine::Vector3;

namespace {

constexpr float CrouchHeadHeight = 1.2f;
// From this distance on the marker keeps scale 1; nearer, it shrinks in proportion.
constexpr float DummyFullSizeDistance = 70.0f;
constexpr float MinOrthographicSize = 0.01f;
// Keeps steps scaled by the zoom factor from shrinking to nothing when the camera sits on its look
// point.
constexpr float MinZoomFactor = 0.01f;

} // namespace

// Dereferences RigCamera unchecked, so test that before calling this or the helpers built on it.
engine::Transform& CameraMode::RigTransform() const { return RigCamera->transform(); }

Vector3 CameraMode::GetOffsetPos() const
{
    if (!config || !config->IsVector3("TargetOffset"))
        return Vector3::Zero();
    const Vector3 offset = config->GetVector3("TargetOffset");
    // The axes are flattened so that looking up or down does not tilt the offset; its height goes
    // in along world up.
    const Vector3 forward = Utils::Math::VectorXZ(RigTransform().Forward());
    const Vector3 right = Utils::Math::VectorXZ(RigTransform().Right());
    return right * offset.x + Vector3::Up() * offset.y + forward * offset.z;
}

void CameraMode::TurnByInput(const engine::Vector2& input, float& rotX, float& rotY) const
{
    // Overwrites whatever the caller passed in: the turn starts from where the rig really points,
    // so a direction set by other code is carried on rather than undone. `config` must be set.
    Utils::Math::ToSpherical(RigTransform().Forward(), rotX, rotY);
    const float s = UI::CameraSensitivitySlider::GetSensitivityValue();
    rotY += config->GetFloat("RotationSpeedY") * input.y * s;
    rotX += config->GetFloat("RotationSpeedX") * input.x * s;
    ClampPitch(rotY, config->GetFloat("RotationYMin"), config->GetFloat("RotationYMax"));
}

void CameraMode::Init()
{
    CameraManager* manager = CameraManager::Instance();
    RigCamera = manager ? manager->RigCamera.Get() : nullptr;
    InputManager = &Input::InputManager::Instance();
    if (!Target && manager)
        Target = manager->CameraTarget;
    // When either is missing, the look point and distance keep the values they had.
    if (Target && RigCamera) {
        cameraTarget = Target->Position();
        targetDistance = Vector3::Distance(RigTransform().Position(), cameraTarget);
    }
    collision = Collision::CameraCollision::Instance();
}

void CameraMode::SetCameraConfigMode(const std::string& modeName)
{
    if (config)
        config->SetCameraMode(modeName);
}

void CameraMode::GameUpdate()
{
    if (engine::Input::GetKeyDown(engine::KeyCode::O))
        EnableOrthoCamera(!IsOrthoCamera());
    // Comes before the configuration check so that the marker also works for a mode without one.
    UpdateTargetDummy();
    if (!config)
        return;
    config->EnableLiveGUI(EnableLiveGUI);
    // The configuration also steps itself; this second step is what makes its blends take half their time.
    config->Update();
    // A configuration that holds this flag has the last word: a press of O above is reverted in
    // the same call if it disagrees.
    if (config->IsBool("Orthographic"))
        EnableOrthoCamera(config->GetBool("Orthographic"));
}

Vector3 CameraMode::GetTargetHeadPos() const
{
    float height = 0.0f;
    if (InputManager && InputManager->GetInput(Input::InputType::Crouch, false))
        height = CrouchHeadHeight;
    else if (collision)
        height = collision->GetHeadOffset();
    // Without a followed object the last look point stands in for its position.
    const Vector3 base = Target ? Target->Position() : cameraTarget;
    return base + Vector3::Up() * height;
}

float CameraMode::GetZoomFactor() const
{
    float v = IsOrthoCamera() ? RigCamera->orthographicSize()
                              : Vector3::Distance(RigTransform().Position(), cameraTarget);
    // At 1 the divisor is ln(1) + 1 = 1, so the curve joins without a jump. A distance of 10 gives
    // 10 / 3.30, about 3.0, and 100 gives about 17.8.
    if (v > 1.0f)
        v /= std::log(v) + 1.0f;
    return v;
}

float CameraMode::ZoomStepFactor() const { return engine::Mathf::Max(GetZoomFactor(), MinZoomFactor); }

void CameraMode::EnableOrthoCamera(bool status)
{
    // GameUpdate may ask for the same state every frame. Without this return, each repeat would
    // recompute the size or put the rig back from the orthographic size, overriding the mode's own
    // placing.
    if (!RigCamera || RigCamera->orthographic() == status)
        return;
    engine::Transform& rig = RigTransform();
    if (status) {
        RigCamera->setOrthographic(true);
        // Half the distance here and twice the size below undo each other: 8 away becomes size 4,
        // and 4 becomes 8 again. Zooming to size 3 in between brings the camera back at 6.
        RigCamera->setOrthographicSize(0.5f * Vector3::Distance(rig.Position(), cameraTarget));
    } else {
        RigCamera->setOrthographic(false);
        rig.SetPosition(cameraTarget - rig.Forward() * (2.0f * RigCamera->orthographicSize()));
    }
}

bool CameraMode::IsOrthoCamera() const { return RigCamera && RigCamera->orthographic(); }

void CameraMode::CreateTargetDummy()
{
    // Meant to be called once per mode: a further call adds another sphere, and only the newest is
    // still updated.
    engine::GameObject* dummy = engine::GameObject::Create("TargetDummy");
    dummy->transform().SetParent(&transform(), false);
    dummy->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::PrimitiveMesh::Shared(engine::PrimitiveType::Sphere));
    auto material = std::make_shared<engine::Material>();
    material->SetColor(engine::Color{1.0f, 0.0f, 1.0f, 1.0f});
    dummy->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    dummy->transform().SetPosition(cameraTarget);
    dummy->SetActive(ShowTargetDummy);
    targetDummy = dummy;
}

void CameraMode::UpdateTargetDummy()
{
    if (!targetDummy)
        return;
    targetDummy->SetActive(ShowTargetDummy);
    engine::Transform& marker = targetDummy->transform();
    if (RigCamera) {
        // Scaling with distance keeps the sphere's apparent size steady: 35 away gives 0.5, and 70
        // or more gives 1. The distance is taken to the marker's previous position, as it moves
        // only below.
        const float s = engine::Mathf::Min(Vector3::Distance(RigTransform().Position(), marker.Position()),
                                           DummyFullSizeDistance) / DummyFullSizeDistance;
        marker.SetLocalScale(Vector3::One() * s);
    }
    marker.SetPosition(cameraTarget);
}

void CameraMode::EnableCollision(bool status)
{
    if (collision)
        collision->Enable(status);
}

Vector3 CameraMode::ViewPoint() const
{
    const engine::Transform& rig = RigTransform();
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(rig.Position(), rig.Forward(), hit))
        return hit.point;
    return rig.Position() + rig.Forward() * ViewProbeDistance;
}

void CameraMode::ZoomAlongView(float step)
{
    if (IsOrthoCamera()) {
        RigCamera->setOrthographicSize(engine::Mathf::Max(RigCamera->orthographicSize() - step, MinOrthographicSize));
        return;
    }
    engine::Transform& rig = RigTransform();
    const Vector3 moved = rig.Position() + rig.Forward() * step;
    // A step that would reach the look point is dropped whole, not shortened: with the point 2
    // ahead, a step of 1.5 moves the rig and a step of 3 leaves it in place. A negative step backs
    // away.
    if (Vector3::Dot(cameraTarget - moved, rig.Forward()) > 0.0f)
        rig.SetPosition(moved);
}

void CameraMode::Declare(engine::Declaration<CameraMode>& d)
{
    d.Field("Target", &CameraMode::Target)
        .Field("ShowTargetDummy", &CameraMode::ShowTargetDummy)
        .Field("EnableLiveGUI", &CameraMode::EnableLiveGUI)
        .Field("DefaultConfiguration", &CameraMode::DefaultConfiguration);
}

} // namespace Game::Character::Modes
