/*
 * Answers how far the camera can stand from its look point, in two steps. ProcessCollision first
 * asks the target strategy how much of the way from head to look point is clear, then runs the
 * configured view strategy from the point pulled in by that fraction. The resulting distance also
 * picks the near clip plane. Strategies are created in Awake with a reference to this component,
 * and settings come from the CollisionConfig beside it, so Awake has to run before the other
 * calls.
 */
#include "src/camera/collision/CameraCollision.h"

#include "src/camera/CameraManager.h"
#include "src/camera/MultiCamera.h"
#include "src/camera/config/CollisionConfig.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/TypeOf.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace Game::Character::Collision {

void CameraCollision::Awake()
{
    instance = this;
    SetCurrent(this);
    enabled = true;
    config = GetComponent<Config::CollisionConfig>();
    // The strategies read their settings every call, so a configuration added later still reaches them.
    if (!config)
        config = gameObject().AddComponent<Config::CollisionConfig>();
    targetCollision = std::make_unique<TargetCollision>(*this);
    simpleCollision = std::make_unique<SimpleCollision>(*this);
    sphericalCollision = std::make_unique<SphericalCollision>(*this);
    volumetricCollision = std::make_unique<VolumetricCollision>(*this);
}

void CameraCollision::Start()
{
    standartNeapClipPlane = config->GetFloat("NearClipPlane");
    if (host)
        host->SetNearClipPlane(standartNeapClipPlane);
    // Remembers the plane as applied, so ApplyNearClipPlane turns to the host only when the wanted
    // value changes.
    cameraNearClipPlanes = standartNeapClipPlane;
}

void CameraCollision::ProcessCollision(const engine::Vector3& cameraTarget, const engine::Vector3& targetHead,
                                       const engine::Vector3& dir, float distance, float& collisionTarget,
                                       float& collisionDistance)
{
    // The short form runs the same calculation and drops this result.
    float clearDistance = 0.0f;
    ProcessCollision(cameraTarget, targetHead, dir, distance, collisionTarget, collisionDistance, clearDistance);
}

void CameraCollision::ProcessCollision(const engine::Vector3& cameraTarget, const engine::Vector3& targetHead,
                                       const engine::Vector3& dir, float distance, float& collisionTarget,
                                       float& collisionDistance, float& clearDistance)
{
    if (!enabled) {
        // While disabled, the look point is not pulled in and the full wanted distance counts as
        // clear. The near clip plane is still chosen from that distance below.
        collisionTarget = 1.0f;
        collisionDistance = clearDistance = distance;
    } else {
        collisionTarget = targetCollision->CalculateTarget(targetHead, cameraTarget);
        // Blends between head and look point. With a fraction of 0.25, a head height of 2 and a
        // look point height of 6, the result is 0.25 * 6 + 0.75 * 2 = 3. The view strategy must
        // start from this point, because the unshifted one may lie behind geometry.
        const engine::Vector3 shifted = cameraTarget * collisionTarget + targetHead * (1.0f - collisionTarget);
        const ViewAnswer answer = CurrentStrategy().Process(shifted, dir, distance);
        collisionDistance = answer.distance;
        clearDistance = answer.clear;
    }
    ApplyNearClipPlane(collisionDistance);
}

ViewCollision& CameraCollision::CurrentStrategy()
{
    const std::optional<std::string> algorithm = config->GetSelection("CollisionAlgorithm");
    // An empty optional equals no string, so a missing selection falls through to the simple
    // strategy, as does a name not tested here.
    if (algorithm == "Spherical")
        return *sphericalCollision;
    if (algorithm == "Volumetric")
        return *volumetricCollision;
    return *simpleCollision;
}

void CameraCollision::ApplyNearClipPlane(float collisionDistance)
{
    // A distance of 1.5 gives the low plane of 0.07, while exactly 2 keeps the standard one.
    const float wanted =
        collisionDistance < DistanceToSwitchNearClipPlanes ? LowDistanceNearClipPlanes : standartNeapClipPlane;
    // Exact comparison works on these floats because both sides are copies of stored values, not
    // results of arithmetic.
    if (wanted == cameraNearClipPlanes)
        return;
    if (host)
        host->SetNearClipPlane(wanted);
    cameraNearClipPlanes = wanted;
}

CollisionClass CameraCollision::GetCollisionClass(const engine::Collider& collider) const
{
    // Read in place: a collision step classifies several hits.
    static const std::string none;
    const std::string* ignoreTag = config->FindString(TargetCollision::IgnoreCollisionTagKey);
    const std::string* transparentTag = config->FindString(TargetCollision::TransparentCollisionTagKey);
    // Stays empty without a host, the same answer a host gives while no mode is current.
    std::optional<std::int32_t> mode;
    if (host)
        mode = host->CurrentCameraModeType();
    // Both branches of each conditional are existing const strings, so choosing one copies no
    // text.
    return ViewCollision::GetCollisionClass(collider, ignoreTag ? *ignoreTag : none, transparentTag ? *transparentTag : none, mode);
}

bool CameraCollision::PickWaypoint(const engine::Vector2& screenPoint, engine::Vector3& point) const
{
    const CameraManager* manager = CameraManager::Instance();
    const MultiCamera* camera = manager ? manager->RigCamera.Get() : nullptr;
    if (!camera) {
        engine::Log::Warning("No rig camera or view collision to pick a waypoint with");
        return false;
    }
    const engine::Ray ray = camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0.0f});
    // Takes the first blocking hit in the order RaycastAll returns them and passes over triggers,
    // ignored colliders and transparent ones. If none blocks, point keeps the caller's value.
    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(ray)) {
        if (GetCollisionClass(*hit.collider) == CollisionClass::Collision) {
            point = hit.point;
            return true;
        }
    }
    return false;
}

void CameraCollision::UpdateTransparency(engine::GameObject& occluder) const
{
    // Without a host the occluder is left as it is.
    if (host)
        host->UpdateTransparency(occluder);
}

void CameraCollision::SetCollisionConfig(const std::string& modeName) { config->SetCameraMode(modeName); }

// These getters keep no copy, so a changed setting shows at the next call. The standard near clip
// plane differs: it is read once, in Start.
float CameraCollision::GetRaycastTolerance() const { return config->GetFloat("RaycastTolerance"); }
float CameraCollision::GetClipSpeed() const { return config->GetFloat("ClipSpeed"); }
float CameraCollision::GetTargetClipSpeed() const { return config->GetFloat("TargetClipSpeed"); }
float CameraCollision::GetReturnSpeed() const { return config->GetFloat("ReturnSpeed"); }
float CameraCollision::GetReturnTargetSpeed() const { return config->GetFloat("ReturnTargetSpeed"); }
float CameraCollision::GetHeadOffset() const { return config->GetFloat("HeadOffset"); }

} // namespace Game::Character::Collision

ENGINE_REGISTER_TYPE(Game::Character::Collision::CameraCollision);
