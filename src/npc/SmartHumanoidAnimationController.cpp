#include "src/npc/SmartHumanoidAnimationController.h"

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "src/combat/Explosion.h"
#include "src/core/PoolManager.h"
#include "src/npc/BaseNPC.h"

#include <cmath>

namespace Game::NPC {

namespace {
// The ground is looked for from this high above the feet, this far down.
constexpr float GroundProbeHeight = 0.5f;
constexpr float GroundProbeLength = 1.5f;
} // namespace

void SmartHumanoidAnimationController::Init(BaseNPC& npc)
{
    controlledAnimator = npc.NPCAnimator;
    rootObject = &npc.gameObject();
}

void SmartHumanoidAnimationController::DeInit()
{
    controlledAnimator = nullptr;
    rootObject = nullptr;
}

bool SmartHumanoidAnimationController::CantMove() const
{
    const engine::Animator* animator = controlledAnimator.Get();
    static const int forceGet = engine::Animator::StringToHash("ForceGet");
    return animator && animator->HasController() && animator->GetBool(forceGet);
}

float SmartHumanoidAnimationController::GroundHeight(const engine::Vector3& position) const
{
    engine::RaycastHit hit;
    const engine::Vector3 from = position + engine::Vector3::Up() * GroundProbeHeight;
    if (engine::Physics::Raycast(from, engine::Vector3::Down(), hit, GroundProbeLength, GroundLayerMask,
                                 engine::QueryTriggerInteraction::Ignore))
        return hit.point.y;
    return position.y;
}

void SmartHumanoidAnimationController::Move(const Input& input)
{
    engine::GameObject* root = rootObject.Get();
    if (!root)
        return;
    engine::Transform& body = root->transform();
    const float delta = engine::Time::DeltaTime();
    const engine::Vector3 flatMove(input.CamMove.x, 0.0f, input.CamMove.z);
    const float forward = std::fabs(input.InputMove.y);
    engine::Vector3 step = engine::Vector3::Zero();
    if (flatMove.SqrMagnitude() > 1e-8f)
        step = flatMove.Normalized() * (forward * MoveSpeedMultiplier * delta);
    step += body.Right() * (input.InputMove.x * MoveSpeedMultiplier * 0.5f * delta);
    engine::Vector3 position = body.Position() + step;
    position.y = GroundHeight(position);

    engine::Vector3 look(input.LookPos.x - position.x, 0.0f, input.LookPos.z - position.z);
    engine::Quaternion rotation = body.Rotation();
    if (look.SqrMagnitude() > 1e-6f) {
        const float turnSpeed = StationaryTurnSpeed + (MovingTurnSpeed - StationaryTurnSpeed) * std::fmin(forward, 1.0f);
        rotation = engine::Quaternion::RotateTowards(rotation, engine::Quaternion::LookRotation(look), turnSpeed * delta);
    }
    body.SetPositionAndRotation(position, rotation);
}

void SmartHumanoidAnimationController::Smash(Character::HitEntity* owner, std::span<engine::GameObject* const> ignored)
{
    engine::GameObject* prefab = SmashPrefab.Get();
    if (!prefab || !GlobalComponent::PoolManager::InstanceExists())
        return;
    const engine::Vector3 at = transform().Position() + transform().Forward();
    engine::GameObject* smash = GlobalComponent::PoolManager::Instance().GetFromPool(*prefab, at);
    if (auto* explosion = smash->GetComponent<Combat::Explosion>())
        explosion->Init(owner, ignored);
}

void SmartHumanoidAnimationController::Declare(engine::Declaration<SmartHumanoidAnimationController>& d)
{
    d.Field("StationaryTurnSpeed", &SmartHumanoidAnimationController::StationaryTurnSpeed)
        .Field("MovingTurnSpeed", &SmartHumanoidAnimationController::MovingTurnSpeed)
        .Field("MoveSpeedMultiplier", &SmartHumanoidAnimationController::MoveSpeedMultiplier)
        .Field("GroundLayerMask", &SmartHumanoidAnimationController::GroundLayerMask)
        .Field("SmashPrefab", &SmartHumanoidAnimationController::SmashPrefab);
}

ENGINE_REGISTER_TYPE(Game::NPC::SmartHumanoidAnimationController);

} // namespace Game::NPC
