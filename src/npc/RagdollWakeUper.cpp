/*
 * Carries a knocked-down body through the states Ragdolled, BlendToAnim and Animated, then hands
 * it back alive or leaves a corpse. Init takes the animator and bones and starts the rest check in
 * RagdollStatus, which calls SetRagdollWakeUpStatus when the bones are still. LateUpdate blends
 * the lying pose into the get-up animation, and a routine ends the ragdoll after it. A hit or
 * water on the way throws an NPC down again. Both endings pass through DeInitRagdoll; mainObject
 * is set while a body is held, and most entry points do nothing without it.
 */
#include "src/npc/RagdollWakeUper.h"

#include "engine/animation/Animator.h"
#include "engine/animation/HumanBodyBones.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "src/character/Human.h"
#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/core/PoolManager.h"
#include "src/npc/HumanoidStatusNPC.h"
#include "src/npc/RagdollDrowning.h"
#include "src/npc/RagdollMark.h"
#include "src/npc/RagdollStatus.h"

#include <array>

namespace Game::NPC {

namespace {
using engine::Quaternion;
using engine::Vector3;
using GlobalComponent::PoolManager;

const int GetUpFromBackHash = engine::Animator::StringToHash("GetUpFromBack");
const int GetUpFromChestHash = engine::Animator::StringToHash("GetUpFromChest");
constexpr const char* UntweakableTag = "Untweakable";
constexpr const char* HipsPath = "metarig/hips";
// Room for what the ground ray passes on its way down: the body's own bones first, then the ground.
constexpr std::size_t GroundHits = 16;
// At most this many colliders are pushed away in one attempt to free the player.
constexpr std::size_t PinnedColliders = 32;

// Drops the height, so that two directions can be compared on the ground plane.
Vector3 Flat(const Vector3& v) { return {v.x, 0.0f, v.z}; }

// Climbs the parents from `t`; the root itself counts as being under the root.
bool IsUnder(const engine::Transform& t, const engine::Transform& root)
{
    for (const engine::Transform* p = &t; p; p = p->Parent())
        if (p == &root)
            return true;
    return false;
}
} // namespace

void RagdollWakeUper::Awake()
{
    // The layer is looked up by name only while its number is still negative.
    if (BigDynamicLayerNumber < 0)
        BigDynamicLayerNumber = engine::Layers::NameToLayer("BigDynamic");
    if (!rdStatus)
        rdStatus = GetComponent<RagdollStatus>();
}

void RagdollWakeUper::Init(engine::GameObject& rootObject, float maxHp, float currentHp, const Character::Defence& newDefence,
                           Game::Faction newFaction)
{
    // Must come first: it finds rootTransform, which the status and the bone list below are built
    // from.
    TakeAnimator();
    mainObject = &rootObject;
    mainHitEntity = rootObject.GetComponent<Character::HitEntity>();
    mainHuman = rootObject.GetComponent<Character::Human>();
    humanoidNPC = rootObject.GetComponent<HumanoidStatusNPC>();
    // The test for a human comes first, as otherwise a missing human would equal a missing player.
    isPlayer = mainHuman && mainHuman.Get() == Character::PlayerInteractionsManager::Player();
    // A Human's destroy time goes before an NPC's; with neither, the value held stays.
    if (const Character::Human* human = mainHuman.Get())
        ragDollDestroyTime = human->DestroyTime;
    else if (const HumanoidStatusNPC* npc = humanoidNPC.Get())
        ragDollDestroyTime = npc->RagdollDestroyTime;

    // A hand-back still waiting from an earlier get-up must not end the new ragdoll.
    StopAllRoutines();
    CurrentState = RagdollState::Ragdolled;
    rdEndTime = -100.0f;
    if (!rdStatus)
        rdStatus = GetComponent<RagdollStatus>();
    if (RagdollStatus* status = rdStatus.Get()) {
        // Set before Init, which asks the wake-up whether this is the player to choose the speed
        // limit.
        status->wakeUper = this;
        status->Init(maxHp, currentHp, newDefence, rootTransform->gameObject(), newFaction);
        status->CheckWakeUpAbility();
    }
    // Both clocks start at the fall: one for forcing a pinned player free, the other for relaxing
    // the bones.
    knockdownTime = engine::Time::Now();
    resistTime = knockdownTime;

    // The lists are rebuilt on each takeover, since this object may now hang on another ragdoll.
    bodyParts.clear();
    bodies.clear();
    CollectBodyParts(*rootTransform);
}

// Parents are listed before their children, which BlendPose depends on. A part with the tag is
// left out, but its children are still visited.
void RagdollWakeUper::CollectBodyParts(engine::Transform& part)
{
    if (!part.gameObject().CompareTag(UntweakableTag)) {
        bodyParts.push_back({&part, part.Position(), part.Rotation()});
        if (auto* body = part.gameObject().GetComponent<engine::Rigidbody>())
            bodies.emplace_back(body);
    }
    for (engine::Transform* child : part.Children())
        CollectBodyParts(*child);
}

void RagdollWakeUper::TakeAnimator()
{
    anim = gameObject().GetComponentInParent<engine::Animator>(true);
    engine::Animator* animator = anim.Get();
    if (!animator) {
        // Without an animator there is no get-up: SetRagdollWakeUpStatus gives the character back
        // on the spot instead.
        rootTransform = &transform().Root();
        return;
    }
    // Lent the get-up controller it has bound (made so at load, or by its last get-up), it starts it again as a
    // rebind would, keeping the bones it found.
    if (const engine::Animator* source = WakeUpAnimController.Get())
        LendController(*source, *animator);
    else
        animator->Rebind();
    // While the body lies there, physics moves the bones and the animator must not write over
    // them.
    animator->SetEnabled(false);
    rootTransform = &animator->transform();
    // The bones the get-up aligns with, through the animator's humanoid map: as bound (at load, or by the last
    // get-up), or looked up by the avatar's paths before its first bind.
    const auto* avatar = engine::Resources::Load<engine::Avatar>(animator->AvatarPath());
    const auto bone = [&](engine::HumanBodyBones which) -> engine::Transform* {
        if (engine::Transform* bound = animator->GetBoneTransform(which))
            return bound;
        return avatar ? rootTransform->Find(avatar->BonePath(which)) : nullptr;
    };
    hipsBone = bone(engine::HumanBodyBones::Hips);
    // Only the hips have a fixed path to fall back on. The other bones may stay null, and the code
    // that uses them allows for it.
    if (!hipsBone)
        hipsBone = rootTransform->Find(HipsPath);
    headBone = bone(engine::HumanBodyBones::Head);
    leftFoot = bone(engine::HumanBodyBones::LeftFoot);
    rightFoot = bone(engine::HumanBodyBones::RightFoot);
    leftToes = bone(engine::HumanBodyBones::LeftToes);
    rightToes = bone(engine::HumanBodyBones::RightToes);
}

void RagdollWakeUper::LendController(const engine::Animator& source, engine::Animator& animator)
{
    // An avatar already on the animator is kept; the source's fills in only where there is none.
    if (animator.AvatarPath().empty())
        animator.SetAvatar(source.AvatarPath());
    animator.SetController(source.Controller());
}

// Does ahead of time, on the template's data, the lending that TakeAnimator would otherwise do
// first at a knockdown.
void RagdollWakeUper::PrepareRagdoll(const engine::GameObject& wakeUpTemplate, engine::GameObject& ragdoll)
{
    const auto* wakeUp = wakeUpTemplate.GetComponent<RagdollWakeUper>();
    const engine::Animator* source = wakeUp ? wakeUp->WakeUpAnimController.Get() : nullptr;
    // The animator the wake-up finds once it is parented to the hips.
    const engine::Transform* hips = ragdoll.transform().Find(HipsPath);
    auto* animator = (hips ? hips->gameObject() : ragdoll).GetComponentInParent<engine::Animator>(true);
    if (!source || !animator)
        return;
    LendController(*source, *animator);
    animator->Prepare(source->Controller());
}

void RagdollWakeUper::SetRagdollWakeUpStatus(bool wakeUp)
{
    if (wakeUp) {
        // A second request during the blend or the animation is ignored, as is one with no body
        // held.
        if (CurrentState != RagdollState::Ragdolled || !mainObject)
            return;
        engine::Animator* animator = anim.Get();
        if (!animator || !hipsBone) {
            // Nothing to stand up with: the character comes back where the ragdoll lies.
            DeInitRagdoll(false, true, true);
            return;
        }
        rdEndTime = engine::Time::Now();
        // The pose is stored before the animator is switched on, while the bones still lie as
        // physics left them. These positions and rotations are what the blend starts from.
        StoreBodyParts();
        SetBodiesKinematic(true);
        animator->SetEnabled(true);
        CurrentState = RagdollState::BlendToAnim;
        // The three points are kept in world space, because the animation will move the bones away
        // from them. Missing toes put the feet at the hips.
        rdHipPosition = hipsBone->Position();
        rdHeadPosition = headBone ? headBone->Position() : rdHipPosition + Vector3::Up();
        rdFeetPosition = leftToes && rightToes ? (leftToes->Position() + rightToes->Position()) * 0.5f : rdHipPosition;
        // Hips facing upwards mean the body lies on its back. That picks both the animation and
        // how long to wait for it.
        const bool onBack = hipsBone->Forward().y > 0.0f;
        currentReplaceTime = onBack ? WakeUpFromBackAnimationLength : WakeUpFromChestAnimLength;
        animator->SetBool(onBack ? GetUpFromBackHash : GetUpFromChestHash, true);
        knockdownTime = rdEndTime;
        return;
    }
    // Falling back applies to a body on its way up, whether still blending or already animated.
    if (CurrentState == RagdollState::Ragdolled)
        return;
    // Cancels a pending hand-back, which would otherwise return the body while it is lying down
    // again.
    StopAllRoutines();
    // The rest check ended itself when it found the bones still, so a new fall needs a new one.
    if (RagdollStatus* status = rdStatus.Get())
        status->CheckWakeUpAbility();
    if (engine::Animator* animator = anim.Get()) {
        animator->SetBool(GetUpFromBackHash, false);
        animator->SetBool(GetUpFromChestHash, false);
        // The animator is off before the bodies stop being kinematic, so the two never move the
        // bones together.
        animator->SetEnabled(false);
    }
    SetBodiesKinematic(false);
    CurrentState = RagdollState::Ragdolled;
}

void RagdollWakeUper::StoreBodyParts()
{
    for (BodyPart& part : bodyParts)
        if (const engine::Transform* t = part.Transform.Get()) {
            part.StoredPosition = t->Position();
            part.StoredRotation = t->Rotation();
        }
}

void RagdollWakeUper::SetBodiesKinematic(bool kinematic)
{
    // The animation moves the bones while the body gets up; physics takes them back when it falls again.
    for (const engine::Ref<engine::Rigidbody>& ref : bodies)
        if (engine::Rigidbody* body = ref.Get())
            body->SetKinematic(kinematic);
}

void RagdollWakeUper::LateUpdate()
{
    if (CurrentState != RagdollState::BlendToAnim || !rootTransform || !hipsBone)
        return;
    const float now = engine::Time::Now();
    // For the first getUpTransTime seconds the root is fitted to the lying body. The blend below
    // is still clamped to 1 then, so this shift is not seen.
    if (now - rdEndTime <= getUpTransTime)
        AlignRootToRagdoll();
    // Taking a getUpTransTime of 0.05 and a BlendTime of 0.5 as an example, 0.3 s after the start
    // gives 1 - 0.25 / 0.5 = 0.5, half lying and half animated.
    const float blend = engine::Mathf::Clamp01(1.0f - (now - rdEndTime - getUpTransTime) / BlendTime);
    BlendPose(blend);
    if (blend > 0.0f)
        return;
    // Only the heading is kept, so the character ends upright whatever tilt the alignment left.
    const float yaw = rootTransform->EulerAngles().y;
    rootTransform->SetRotation(Quaternion::Euler(0.0f, yaw, 0.0f));
    if (engine::Animator* animator = anim.Get()) {
        animator->SetBool(GetUpFromBackHash, false);
        animator->SetBool(GetUpFromChestHash, false);
    }
    CurrentState = RagdollState::Animated;
    // The delay is counted from the end of the blend, not from the start of the get-up.
    StartRoutine(HandBackAfterGetUp(currentReplaceTime));
}

void RagdollWakeUper::AlignRootToRagdoll()
{
    engine::Transform& root = *rootTransform;
    // Moves the root by the distance between the lying and the animated hips. With the lying hips
    // at x 5, the animated ones at 4 and the root at 3, the root goes to 4.
    Vector3 placed = root.Position() + (rdHipPosition - hipsBone->Position());
    // The ground under the body, not the body's own bones; with none below, the hips keep their height.
    std::array<engine::RaycastHit, GroundHits> hits{};
    // The ray starts one unit above the place, so ground slightly higher than the root is still
    // met.
    const int count = engine::Physics::RaycastNonAlloc(placed + Vector3::Up(), Vector3::Down(), hits,
                                                       engine::Mathf::Infinity, RayLayerMask);
    bool grounded = false;
    float ground = 0.0f;
    for (int i = 0; i < count; ++i) {
        const engine::RaycastHit& hit = hits[static_cast<std::size_t>(i)];
        if (!hit.collider || IsUnder(hit.collider->transform(), root))
            continue;
        // The highest hit wins, whatever order the hits come in: with surfaces at 0.2 and -3, the
        // body stands at 0.2.
        if (!grounded || hit.point.y > ground)
            ground = hit.point.y;
        grounded = true;
    }
    if (grounded)
        placed.y = ground;
    root.SetPosition(placed);

    if (!headBone || !leftFoot || !rightFoot)
        return;
    // Both directions run from the feet to the head, one in the animated pose and one as the body
    // lay.
    const Vector3 animated = Flat(headBone->Position() - (leftFoot->Position() + rightFoot->Position()) * 0.5f);
    const Vector3 lying = Flat(rdHeadPosition - rdFeetPosition);
    // A vector without length gives no direction to turn to, so the heading is then left alone.
    // For animated (0, 0, 1) and lying (1, 0, 0) the root makes a quarter turn about the vertical.
    if (animated.SqrMagnitude() > 0.0f && lying.SqrMagnitude() > 0.0f)
        root.SetRotation(Quaternion::FromToRotation(animated, lying) * root.Rotation());
}

void RagdollWakeUper::BlendPose(float blend)
{
    const engine::Transform* root = rootTransform.Get();
    for (const BodyPart& part : bodyParts) {
        engine::Transform* t = part.Transform.Get();
        // The root was placed by the alignment, and blending it back would undo that.
        if (!t || t == root)
            continue;
        // Only the hips blend their position. The other bones are turned but keep their offsets,
        // so limbs do not stretch.
        if (t == hipsBone.Get())
            t->SetPosition(Vector3::Lerp(t->Position(), part.StoredPosition, blend));
        // A blend of 1 gives the stored rotation and 0 the animated one. These are world
        // rotations, so a parent must be set before its children.
        t->SetRotation(Quaternion::Slerp(t->Rotation(), part.StoredRotation, blend));
    }
}

engine::Routine RagdollWakeUper::HandBackAfterGetUp(float delay)
{
    co_await engine::WaitForSeconds(delay);
    DeInitRagdoll(false, true, false);
}

// The first flag chooses between a corpse and a living body. The second matters only for a corpse,
// and the third places a living body at the hips instead of at the root.
void RagdollWakeUper::DeInitRagdoll(bool mainObjectDead, bool callOnDieEvent, bool instantly)
{
    engine::GameObject* body = mainObject.Get();
    if (!body)
        return;
    // Cleared first: the death handlers below may end the ragdoll again.
    mainObject = nullptr;
    engine::Transform& root = rootTransform ? *rootTransform : transform().Root();
    engine::GameObject& ragdoll = root.gameObject();
    // After a full get-up the root stands on the ground where the character should be. A body
    // still lying may have drifted from its root, so the hips are used.
    const bool atHips = mainObjectDead || instantly;
    const Vector3 place = atHips && hipsBone ? hipsBone->Position() : root.Position();
    // The body is moved while the ragdoll is still held, before it is activated or its death is
    // reported.
    body->transform().SetPositionAndRotation(place, root.Rotation());

    // Comes before the ragdoll can go back to the pool, because it may hang an event on that
    // return.
    ReleaseAnimator();
    SetBodiesKinematic(false);
    if (RagdollStatus* status = rdStatus.Get())
        status->DeInit();

    if (!mainObjectDead)
        HandBackAlive(*body);
    else
        EndAsCorpse(ragdoll, callOnDieEvent);

    if (engine::Transform* parent = transform().Parent())
        SetupRagdollMark(parent->gameObject());
    CurrentState = RagdollState::Ragdolled;
    // These are cleared only now, since both endings above read them.
    mainHitEntity = nullptr;
    mainHuman = nullptr;
    humanoidNPC = nullptr;
    isPlayer = false;
    // Last of all the wake-up returns itself, ready for another Init.
    if (PoolManager::InstanceExists())
        PoolManager::Instance().ReturnToPool(&gameObject());
}

void RagdollWakeUper::ReleaseAnimator()
{
    engine::Animator* animator = anim.Get();
    if (!animator)
        return;
    animator->SetEnabled(false);
    // A pooled ragdoll lends its animator to the next body only once it is back; the hero's own is cleared now.
    engine::GameObject& ragdoll = animator->gameObject();
    // The event may run much later, so it holds a reference it can test instead of a bare pointer.
    const engine::Ref<engine::Animator> held = animator;
    const bool pooled = PoolManager::InstanceExists() &&
                        PoolManager::Instance().AddBeforeReturnEvent(&ragdoll, [held](engine::GameObject&) {
                            if (engine::Animator* a = held.Get())
                                a->SetController({});
                        });
    if (!pooled)
        animator->SetController({});
}

void RagdollWakeUper::HandBackAlive(engine::GameObject& body)
{
    Character::HitEntity* entity = mainHitEntity.Get();
    // Damage taken while lying down was counted on the ragdoll, so its health replaces the body's.
    if (const RagdollStatus* status = rdStatus.Get(); entity && status)
        entity->Health.Current = status->Health.Current;
    // The player recovers on his own ragdoll, which is not returned to the pool here; an NPC's is.
    if (isPlayer) {
        if (auto* hero = dynamic_cast<Character::CharacterController::Player*>(mainHuman.Get()))
            hero->RecoverFromRagdoll();
    } else if (PoolManager::InstanceExists()) {
        PoolManager::Instance().ReturnToPool(&rootTransform->gameObject());
    }
    // Activated last, with health and place already right.
    body.SetActive(true);
}

void RagdollWakeUper::EndAsCorpse(engine::GameObject& ragdoll, bool callOnDieEvent)
{
    Character::HitEntity* entity = mainHitEntity.Get();
    // A death that came through RagdollStatus::OnDie has normally killed the body already, so the
    // event is raised only for one still alive.
    if (entity && !entity->IsDead() && callOnDieEvent)
        entity->OnDieEventCaller();
    // A time of zero or less schedules no removal.
    if (ragDollDestroyTime <= 0.0f)
        return;
    // A Human is given a point in time, the pool a duration: at time 100 with a delay of 15, the
    // one gets 115 and the other 15.
    if (Character::Human* human = mainHuman.Get())
        human->SetDestroyRagdollTime(engine::Time::Now() + ragDollDestroyTime);
    else if (PoolManager::InstanceExists())
        PoolManager::Instance().ReturnToPoolWithDelay(&ragdoll, ragDollDestroyTime);
}

void RagdollWakeUper::TryWakeup()
{
    // Called from the rest check whenever some bone still moves. An NPC is never forced up, and
    // the player only after ForceWakeupTime on the ground.
    if (!isPlayer || engine::Time::Now() - knockdownTime <= ForceWakeupTime)
        return;
    const Vector3 position = transform().Position();
    std::array<engine::Collider*, PinnedColliders> pinning{};
    const int count = engine::Physics::OverlapSphereNonAlloc(position, PushRigidbodiesRadius, pinning,
                                                             1 << BigDynamicLayerNumber);
    // A body with several colliders in reach is pushed once for each of them.
    for (int i = 0; i < count; ++i)
        if (engine::Collider* collider = pinning[static_cast<std::size_t>(i)])
            if (auto* body = collider->gameObject().GetComponentInParent<engine::Rigidbody>())
                body->AddExplosionForce(PushForce, position, PushRigidbodiesRadius);
    // The damage goes through the status, so defence applies and the result reaches the hero's
    // health by OnHealthChange. There is no owner to credit.
    if (RagdollStatus* status = rdStatus.Get())
        status->OnHit(Character::DamageType::Instant, nullptr, PeriodicDamage, position, Vector3::Zero(), 0.0f);
    const float now = engine::Time::Now();
    if (now - resistTime <= ResistTimeout)
        return;
    // Turns each bone with a rigidbody halfway to its neutral local rotation, for example from 40
    // degrees to 20, to loosen a twisted pose.
    for (const BodyPart& part : bodyParts)
        if (engine::Transform* t = part.Transform.Get(); t && t->gameObject().GetComponent<engine::Rigidbody>())
            t->SetLocalRotation(Quaternion::Slerp(t->LocalRotation(), Quaternion::Identity(), 0.5f));
    // Restarts the wait, so the bones are relaxed again only after another ResistTimeout.
    resistTime = now;
}

void RagdollWakeUper::OnHealthChange(float amount)
{
    // When the hit has just killed an NPC, its ragdoll has already ended and there is nothing left
    // to update.
    if (!mainObject)
        return;
    if (isPlayer) {
        // The hero's health follows his ragdoll's at once; an NPC's is copied when it gets up, and
        // a hit only knocks it back down.
        if (Character::HitEntity* hero = mainHitEntity.Get())
            hero->Health.Change(-amount);
        return;
    }
    SetRagdollWakeUpStatus(false);
}

void RagdollWakeUper::Drowning(float waterDepth)
{
    if (isPlayer || !mainObject)
        return;
    // A body on its way up is let fall first, so that physics moves the hips the floating force
    // acts on.
    SetRagdollWakeUpStatus(false);
    engine::Transform* hips = hipsBone.Get();
    if (!hips)
        return;
    auto* drowning = hips->gameObject().GetComponent<RagdollDrowning>();
    if (!drowning) {
        drowning = hips->gameObject().AddComponent<RagdollDrowning>();
        const engine::Ref<RagdollDrowning> added = drowning;
        if (PoolManager::InstanceExists())
            PoolManager::Instance().AddBeforeReturnEvent(&gameObject(), [added](engine::GameObject&) {
                if (RagdollDrowning* d = added.Get())
                    engine::Object::Destroy(d);
            });
    }
    // Runs on repeated calls too, so the existing component takes the latest water height.
    drowning->Init(*hips, waterDepth);
}

void RagdollWakeUper::PlaceEntityToRagdollPlace()
{
    // Moves the waiting body to the hips and leaves its rotation alone; without a body or hips
    // nothing happens.
    if (engine::GameObject* body = mainObject.Get(); body && hipsBone)
        body->transform().SetPosition(hipsBone->Position());
}

void RagdollWakeUper::SetupRagdollMark(engine::GameObject& objectForAttaching)
{
    // A ragdoll used again keeps the mark it has instead of gathering more.
    if (!objectForAttaching.GetComponent<RagdollMark>())
        objectForAttaching.AddComponent<RagdollMark>();
}

void RagdollWakeUper::Declare(engine::Declaration<RagdollWakeUper>& d)
{
    d.Field("BlendTime", &RagdollWakeUper::BlendTime)
        .Field("RayLayerMask", &RagdollWakeUper::RayLayerMask)
        .Field("WakeUpAnimController", &RagdollWakeUper::WakeUpAnimController)
        .Field("WakeUpFromChestAnimLength", &RagdollWakeUper::WakeUpFromChestAnimLength)
        .Field("WakeUpFromBackAnimationLength", &RagdollWakeUper::WakeUpFromBackAnimationLength);
}

ENGINE_REGISTER_TYPE(Game::NPC::RagdollWakeUper);

} // namespace Game::NPC
