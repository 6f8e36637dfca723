/*
 * Steers an NPC towards MovePoint by turning its body and setting the animator's Walk flag; no
 * position is written here. Init takes over the NPC and listens for hits, Update turns the body
 * and refreshes isMoving, and DeInit drops the listener and clears the flag. A hit ends this
 * brain's turn: BecomeSmartOnHit switches the NPC to its Smart controller and gives that one the
 * disturber as a target.
 */
#include "src/npc/SimpleHumanoidController.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"
#include "engine/math/Quaternion.h"
#include "src/character/HitEntity.h"
#include "src/core/GameManager.h"
#include "src/core/PerRun.h"
#include "src/core/PoolManager.h"
#include "src/npc/BaseNPC.h"
#include "src/npc/BaseStatusNPC.h"
#include "src/npc/DummyNPCSensor.h"
#include "src/npc/SmartHumanoidController.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace Game::NPC {

namespace {
int WalkHash()
{
    static const int hash = engine::Animator::StringToHash("Walk");
    return hash;
}
} // namespace

void SimpleHumanoidController::Init(BaseNPC* npc)
{
    BaseControllerNPC::Init(npc);
    isMoving = false;
    if (!npc)
        return;
    // The goal starts at the NPC's own position, a distance of 0, until SetMovePoint gives
    // another. A point set before Init is overwritten here.
    MovePoint = npc->transform().Position();
    if (DummyNPCSensor* sensor = ObstacleSensor.Get())
        sensor->IgnoreBody(&npc->transform());
    else
        ReportMissingSensor();
    Hook(true);
}

void SimpleHumanoidController::ReportMissingSensor() const
{
    using GlobalComponent::PoolManager;
    const engine::GameObject* prefab = PoolManager::InstanceExists() ? PoolManager::Instance().PrefabOf(&gameObject()) : nullptr;
    // The prefab stands for its copies, so twenty walkers from one prefab log a single error.
    // Without a pool or prefab the object itself is the key.
    const engine::GameObject& brain = prefab ? *prefab : gameObject();
    static PerRun<std::vector<const engine::GameObject*>> reported{{}};
    auto& seen = reported.Get();
    if (std::find(seen.begin(), seen.end(), &brain) != seen.end())
        return;
    seen.push_back(&brain);
    engine::Log::Error("Walker brain '{}' has no obstacle sensor: it walks without giving way", brain.Name());
}

void SimpleHumanoidController::DeInit()
{
    // Unhooking and clearing the animator flag both reach the NPC through CurrentControlledNpc(),
    // so they come before the base class's DeInit.
    Hook(false);
    if (DummyNPCSensor* sensor = ObstacleSensor.Get())
        sensor->IgnoreBody(nullptr);
    if (BaseNPC* npc = CurrentControlledNpc())
        if (engine::Animator* animator = npc->NPCAnimator.Get())
            animator->SetBool(WalkHash(), false);
    isMoving = false;
    BaseControllerNPC::DeInit();
}

void SimpleHumanoidController::Hook(bool on)
{
    BaseNPC* npc = CurrentControlledNpc();
    BaseStatusNPC* status = npc ? npc->StatusNpc.Get() : nullptr;
    if (!status)
        return;
    // Built from the same object and method for both calls, so Remove names the handler that Add
    // was given.
    const Character::HitEntity::HealthChagedEvent::Handler handler{this, &SimpleHumanoidController::BecomeSmartOnHit};
    if (on)
        status->OnHitEvent.Add(handler);
    else
        status->OnHitEvent.Remove(handler);
}

void SimpleHumanoidController::SetMovePoint(const engine::Vector3& point)
{
    MovePoint = point;
    if (BaseNPC* npc = CurrentControlledNpc())
        RefreshMoving(npc->transform());
}

void SimpleHumanoidController::RefreshMoving(const engine::Transform& body)
{
    // Height counts in this distance, though not in the turning: an offset of (3, 4, 0) is 5 away.
    // A distance equal to StoppingDistance already counts as arrived.
    isMoving = (MovePoint - body.Position()).Magnitude() > StoppingDistance && CanMove();
}

bool SimpleHumanoidController::CanMove() const
{
    const DummyNPCSensor* sensor = ObstacleSensor.Get();
    return !sensor || sensor->CanMove();
}

void SimpleHumanoidController::BecomeSmartOnHit(Character::HitEntity* disturber)
{
    BaseNPC* npc = CurrentControlledNpc();
    if (!npc)
        return;
    // This brain goes back to its pool inside the switch: everything after it goes through the NPC.
    const bool debug = DebugLog_SimpleHumanoidController && Managers::GameManager::ShowDebugs;
    BaseControllerNPC* brain = nullptr;
    npc->ChangeController(BaseNPC::NPCControllerType::Smart, brain);
    auto* smart = dynamic_cast<SmartHumanoidController*>(brain);
    // The cast gives null both for an unset brain and for one of another type; either way there is
    // no smart brain to take the target.
    if (!smart)
        return;
    smart->InitBackToDummyLogic();
    if (debug)
        engine::Log::Info("'{}' hurt by '{}'", npc->gameObject().Name(),
                          disturber ? disturber->gameObject().Name() : std::string("nobody"));
    smart->AddPersonalTarget(disturber);
}

void SimpleHumanoidController::Update()
{
    BaseNPC* npc = IsInited() ? CurrentControlledNpc() : nullptr;
    if (!npc)
        return;
    engine::Transform& body = npc->transform();
    // Refreshed on every update because the body's position and the sensor's answer can change.
    // The turn below does not depend on isMoving, so a blocked walker still faces its point.
    RefreshMoving(body);
    const engine::Vector3 toPoint = MovePoint - body.Position();
    TurnTowards(body, engine::Vector3(toPoint.x, 0.0f, toPoint.z), engine::Time::DeltaTime());
    if (engine::Animator* animator = npc->NPCAnimator.Get())
        animator->SetBool(WalkHash(), isMoving);
}

void SimpleHumanoidController::TurnTowards(engine::Transform& body, const engine::Vector3& flat, float deltaTime) const
{
    // Standing on the point there is no way to face: the walker keeps its heading.
    if (flat.SqrMagnitude() <= std::numeric_limits<float>::epsilon())
        return;
    const engine::Vector3 direction = flat.Normalized();
    const engine::Vector3 forward = body.Forward();
    const float away = 0.5f - 0.5f * engine::Vector3::Dot(forward, direction); // 0 facing it, 1 facing away
    // When the body already faces the point, `away` is 0 and would be a zero divisor below;
    // rounding can even make it slightly negative.
    if (away <= std::numeric_limits<float>::min())
        return;
    // The smaller the angle left, the larger the share of it that is turned. With RotateSpeed 2
    // and a step of 0.02 s, a right angle has away 0.5 and t 0.08, about 7 degrees; at 60 degrees
    // away is 0.25 and t 0.16, almost 10. Once away is 0.04 or less, t is 1 and the turn
    // completes.
    const float t = std::min(1.0f, RotateSpeed * deltaTime / away);
    body.SetRotation(engine::Quaternion::LookRotation(engine::Vector3::Slerp(forward, direction, t)));
}

void SimpleHumanoidController::Declare(engine::Declaration<SimpleHumanoidController>& d)
{
    d.Inherit<BaseControllerNPC>()
        .Field("DebugLog_SimpleHumanoidController", &SimpleHumanoidController::DebugLog_SimpleHumanoidController)
        .Field("StoppingDistance", &SimpleHumanoidController::StoppingDistance)
        .Field("RotateSpeed", &SimpleHumanoidController::RotateSpeed)
        .Field("ObstacleSensor", &SimpleHumanoidController::ObstacleSensor)
        .Field("MovePoint", &SimpleHumanoidController::MovePoint);
}

} // namespace Game::NPC

ENGINE_REGISTER_TYPE(Game::NPC::SimpleHumanoidController);
