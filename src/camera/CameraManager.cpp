/*
 * Owns the table of camera modes and drives the current one through the frame, with a smooth blend
 * after a switch. Awake fills the table from the sibling objects and starts the first mode.
 * SetMode stores the rig's pose at the moment of the switch; LateUpdate then lets the new mode
 * place the rig and pulls the stored pose towards that placement, writing the result back to the
 * rig. Effects run last, after the blend. Without a current mode the per-frame and physics steps
 * do nothing.
 */
#include "src/camera/CameraManager.h"

#include "src/camera/Math.h"
#include "src/camera/MultiCamera.h"
#include "src/camera/MultiCamerasConfig.h"
#include "src/camera/TransparencyManager.h"
#include "src/camera/collision/CameraCollision.h"
#include "src/camera/effects/EffectManager.h"
#include "src/camera/modes/CameraMode.h"
#include "src/input/InputManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"
#include "engine/math/Bounds.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/GeometryUtility.h"

#include <cmath>
#include <stdexcept>

namespace Game::Character {

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;
using Modes::CameraMode;

namespace {

// Compared with a squared distance, so positions count as met within about 0.032 units.
constexpr float PositionDoneSqr = 0.001f;
constexpr float AngleDoneDegrees = 0.001f;
constexpr float FovDone = 0.001f;

// The field of view is passed in because the two camera types name its getter differently.
// Velocities, timeout and speedRatio keep their defaults, so a new snapshot starts a fresh blend.
template <typename Camera>
CameraManager::CameraTransform Snapshot(const Camera& camera, float fov)
{
    CameraManager::CameraTransform t;
    t.pos = camera.transform().Position();
    t.rot = camera.transform().Rotation();
    t.fov = fov;
    return t;
}

} // namespace

CameraManager::CameraTransform::CameraTransform(const engine::Camera& camera)
    : CameraTransform(Snapshot(camera, camera.FieldOfView()))
{
}

CameraManager::CameraTransform::CameraTransform(const MultiCamera& camera)
    : CameraTransform(Snapshot(camera, camera.fieldOfView()))
{
}

// Expects the rig to hold the mode's own pose on entry, since that is the target, and leaves the
// blended pose in it. The smoothing time shrinks as the blend ages: with speed 0.5 and timeMax 1,
// it is 0.5 at the start and 0.375 after 0.25 seconds. Reaching timeMax does not end the blend by
// itself; only meeting the target does.
bool CameraManager::CameraTransform::Interpolate(MultiCamera& camera, float speed, float timeMax)
{
    const float dt = engine::Time::DeltaTime();
    engine::Transform& live = camera.transform();
    const float smoothTime = speedRatio * speed;
    pos = Vector3::SmoothDamp(pos, live.Position(), posVel, smoothTime, dt);

    const Vector3 from = rot.EulerAngles();
    const Vector3 to = live.EulerAngles();
    const Vector3 euler{Mathf::SmoothDampAngle(from.x, to.x, rotVel.x, smoothTime, dt),
                        Mathf::SmoothDampAngle(from.y, to.y, rotVel.y, smoothTime, dt),
                        Mathf::SmoothDampAngle(from.z, to.z, rotVel.z, smoothTime, dt)};
    // One NaN angle would spoil the whole quaternion, so the previous rotation is kept for this
    // step.
    if (!std::isnan(euler.x) && !std::isnan(euler.y) && !std::isnan(euler.z))
        rot = Quaternion::Euler(euler);
    Utils::Math::CorrectRotationUp(rot);

    fov = Mathf::SmoothDamp(fov, camera.fieldOfView(), fovVel, FovSmoothTime, dt);

    // Must be tested before the pose is written back below; afterwards the live pose equals the
    // blended one and the test would always pass.
    const bool done = (live.Position() - pos).SqrMagnitude() < PositionDoneSqr &&
                      Quaternion::Angle(live.Rotation(), rot) < AngleDoneDegrees &&
                      std::abs(camera.fieldOfView() - fov) < FovDone;
    timeout += dt;
    speedRatio = 1.0f - Mathf::Clamp01(timeout / timeMax);
    live.SetPositionAndRotation(pos, rot);
    camera.SetFieldOfView(fov);
    return !done;
}

CameraManager* CameraManager::Instance()
{
    if (!instance)
        instance = engine::FindObjectOfType<CameraManager>();
    return instance.Get();
}

// The order matters: the target must exist before a mode receives it, and the modes must be
// registered before the first is set, because registering hides a mode's object.
void CameraManager::Awake()
{
    if (!CameraTarget) {
        engine::Log::Warning("Empty CameraTarget! Creating dummy one...");
        CameraTarget = &engine::GameObject::Create("DummyTarget")->transform();
    }
    instance = this;
    cameraModes.clear();
    // Cleared so that SetMode neither takes the start mode for the current one nor blends from an
    // older mode.
    currMode = nullptr;
    if (!RigCamera)
        RigCamera = GetComponent<MultiCamera>();
    // The view collision's first frame already sets the near plane through us.
    auto* collision = Collision::CameraCollision::Instance();
    if (!collision)
        collision = engine::FindObjectOfType<Collision::CameraCollision>(true);
    if (collision)
        collision->SetHost(this);
    RegisterSiblingModes();
    SetMode(ActivateModeOnStart.Get(), false);
}

void CameraManager::RegisterSiblingModes()
{
    std::vector<engine::Transform*> siblings;
    // Without a parent there are no siblings to search, so only the manager's own object is
    // checked for a mode.
    if (engine::Transform* parent = transform().Parent())
        siblings = parent->Children();
    else
        siblings = {&transform()};
    for (engine::Transform* child : siblings)
        if (auto* mode = child->gameObject().GetComponent<CameraMode>())
            RegisterMode(*mode);
}

bool CameraManager::RegisterMode(CameraMode& mode)
{
    // try_emplace leaves an existing entry untouched, so the first mode registered for a type
    // wins.
    const auto [it, added] = cameraModes.try_emplace(mode.Type(), &mode);
    mode.gameObject().SetActive(false);
    if (!added)
        engine::Log::Error("Camera Manager already contains mode for '{}' mode type; \"{}\" is skipped.",
                           Modes::TypeName(mode.Type()), mode.gameObject().Name());
    return added;
}

// Null is accepted: it switches the old mode off and leaves none current. With no old mode there
// is no pose to store, so the first mode takes over without a blend.
CameraMode* CameraManager::SetMode(CameraMode* mode, bool fastTranslation)
{
    if (mode == currMode.Get())
        return mode;
    FastTranslation = fastTranslation;
    if (CameraMode* old = currMode.Get()) {
        old->OnDeactivate();
        old->gameObject().SetActive(false);
        if (RigCamera) {
            // Taken from the rig as it stands, so a switch in the middle of a blend continues from
            // the blended pose without a jump. The new snapshot also restarts the blend's clock.
            oldModeTransform = CameraTransform(*RigCamera);
            transition = true;
        }
    }
    currMode = mode;
    if (!mode)
        return nullptr;
    // The mode gets its target before Init, its object is active by the time OnActivate runs, and
    // Reset comes last.
    mode->SetCameraTarget(CameraTarget.Get());
    mode->Init();
    mode->gameObject().SetActive(true);
    mode->OnActivate();
    mode->Reset();
    return mode;
}

// The lookup throws for an unregistered type before anything changes, so the current mode stays in
// place.
CameraMode* CameraManager::SetMode(Modes::Type modeType, bool fastTranslation)
{
    return SetMode(&GetCameraModeByType(modeType), fastTranslation);
}

bool CameraManager::HasMode(Modes::Type modeType) const
{
    const auto it = cameraModes.find(modeType);
    // An entry whose reference is empty counts as missing, as it does in GetCameraModeByType.
    return it != cameraModes.end() && it->second;
}

CameraMode& CameraManager::GetCameraModeByType(Modes::Type modeType) const
{
    const auto it = cameraModes.find(modeType);
    if (it == cameraModes.end() || !it->second)
        throw std::out_of_range("Camera Manager not contains moode for '" + Modes::TypeName(modeType) + "' mode type.");
    return *it->second;
}

void CameraManager::ResetCameraMode() { SetMode(ActivateModeOnStart.Get(), false); }

// Stored as well as passed on, because SetMode hands the stored target to each mode it activates.
void CameraManager::SetCameraTarget(engine::Transform* target)
{
    CameraTarget = target;
    if (CameraMode* mode = currMode.Get())
        mode->SetCameraTarget(target);
}

void CameraManager::SetCameraStatus(bool status)
{
    if (RigCamera)
        RigCamera->gameObject().SetActive(status);
}

void CameraManager::SetDefaultConfiguration(Modes::Type modeType, const std::string& configuration)
{
    cameraModes.at(modeType)->DefaultConfiguration = configuration;
}

engine::Transform* CameraManager::MainCameraTransform() const
{
    const engine::Camera* camera = RigCamera ? RigCamera->MainCamera() : nullptr;
    return camera ? &camera->transform() : nullptr;
}

bool CameraManager::IsInCameraFrustrum(const Vector3& point) const
{
    if (!RigCamera || !RigCamera->MainCamera())
        return false;
    // The box reaches 0.05 to each side, so a point 0.04 outside one side plane still counts as
    // inside.
    return engine::GeometryUtility::TestPlanesAABB(RigCamera->CalculateFrustumPlanes(),
                                                   engine::Bounds(point, PointBounds));
}

void CameraManager::SetMultiCamerasConfig(const MultiCamerasConfig* config)
{
    if (RigCamera)
        RigCamera->SetMultiCamerasConfig(config);
}

void CameraManager::SetMultiCamerasConfig(bool enableTwoCameras)
{
    // The argument is a pointer, so this picks the pointer overload above and does not call
    // itself.
    SetMultiCamerasConfig(enableTwoCameras ? TwoCamerasConfig.Get() : OneCameraConfig.Get());
}

std::optional<std::int32_t> CameraManager::CurrentCameraModeType() const
{
    if (const CameraMode* mode = currMode.Get())
        return static_cast<std::int32_t>(mode->Type());
    return std::nullopt;
}

void CameraManager::SetNearClipPlane(float distance)
{
    if (RigCamera)
        RigCamera->setNearClipPlane(distance);
}

void CameraManager::UpdateTransparency(engine::GameObject& occluder)
{
    TransparencyManager::Instance().UpdateObject(occluder);
}

// Input is refreshed before the mode runs, so the mode works with this frame's values.
void CameraManager::Update()
{
    CameraMode* mode = currMode.Get();
    if (!mode)
        return;
    // The hub is the registered one, or one the camera root makes once; a hub without presets says so once.
    Input::InputManager::Instance().GameUpdate();
    mode->GameUpdate();
}

void CameraManager::LateUpdate()
{
    CameraMode* mode = currMode.Get();
    if (!mode)
        return;
    // While time stands still the mode's post-update is skipped, but the effects below still run.
    if (engine::Time::DeltaTime() > 0.0f)
        mode->PostUpdate();
    if (transition && RigCamera) {
        // Runs after the mode's post-update, so the blend aims at this frame's pose. The flag is
        // already cleared when the callbacks run, so one that switches modes can start a new
        // blend.
        transition = oldModeTransform.Interpolate(*RigCamera, TransitionSpeed(), TransitionTimeMax());
        if (!transition && !finishedCallbak.Empty())
            finishedCallbak.Invoke();
    }
    if (auto* effects = CameraEffects::EffectManager::Instance())
        effects->PostUpdate();
}

void CameraManager::FixedUpdate()
{
    if (CameraMode* mode = currMode.Get())
        mode->FixedStepUpdate();
}

// Lists the settings and references by name. The mode table, the current mode and the blend state
// are left out; Awake builds the first two.
void CameraManager::Declare(engine::Declaration<CameraManager>& d)
{
    d.Field("RigCamera", &CameraManager::RigCamera)
        .Field("NormalTransitionSpeed", &CameraManager::NormalTransitionSpeed)
        .Field("NormalTransitionTimeMax", &CameraManager::NormalTransitionTimeMax)
        .Field("FastTransitionSpeed", &CameraManager::FastTransitionSpeed)
        .Field("FastTransitionTimeMax", &CameraManager::FastTransitionTimeMax)
        .Field("FastTranslation", &CameraManager::FastTranslation)
        .Field("ActivateModeOnStart", &CameraManager::ActivateModeOnStart)
        .Field("CameraTarget", &CameraManager::CameraTarget)
        .Field("TwoCamerasConfig", &CameraManager::TwoCamerasConfig)
        .Field("OneCameraConfig", &CameraManager::OneCameraConfig);
}

} // namespace Game::Character

ENGINE_REGISTER_TYPE(Game::Character::CameraManager);
