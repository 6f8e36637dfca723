#pragma once

#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "src/character/Defence.h"
#include "src/core/Faction.h"

#include <vector>

namespace engine {
class Animator;
class Rigidbody;
class Routine;
} // namespace engine

namespace Game::Character {
class HitEntity;
class Human;
} // namespace Game::Character

namespace Game::NPC {

class HumanoidStatusNPC;
class RagdollStatus;

ENGINE_ENUM(RagdollState, Animated = 0, Ragdolled = 1, BlendToAnim = 2);

// The get-up of a knocked-down body: while its ragdoll lies still it waits; once every bone has come to rest the
// ragdoll borrows the get-up animations, blends from where it lies into them and, when the clip has played,
// hands control back to the character it replaced (the hero or an NPC), or ends as a corpse. A pooled object
// parented to the ragdoll's hips, with the ragdoll's RagdollStatus beside it.
class RagdollWakeUper : public engine::Component {
public:
    struct BodyPart {
        engine::Ref<engine::Transform> Transform;
        engine::Vector3 StoredPosition;
        engine::Quaternion StoredRotation;
    };

    static constexpr float getUpTransTime = 0.05f;
    static constexpr float ForceWakeupTime = 10.0f;
    static constexpr float PushRigidbodiesRadius = 10.0f;
    static constexpr float PushForce = 500.0f;
    static constexpr float PeriodicDamage = 10.0f;
    static constexpr float ResistTimeout = 3.0f;

    static inline int BigDynamicLayerNumber = -1;

    float BlendTime = 0.5f;
    int RayLayerMask = 0;
    // Holds the get-up controller the ragdoll's animator borrows.
    engine::Ref<engine::Animator> WakeUpAnimController;
    float WakeUpFromChestAnimLength = 1.0f;
    float WakeUpFromBackAnimationLength = 1.0f;

    RagdollState CurrentState = RagdollState::Ragdolled;

    // Takes over the character `rootObject` with its health, defence and faction.
    void Init(engine::GameObject& rootObject, float maxHp, float currentHp, const Character::Defence& newDefence,
              Game::Faction newFaction);
    // True starts the get-up from lying still; false drops a body that is getting up back into its ragdoll.
    void SetRagdollWakeUpStatus(bool wakeUp);
    // Hands the character back (alive, or dead as a corpse) and gives this component back to the pool.
    void DeInitRagdoll(bool mainObjectDead, bool callOnDieEvent, bool instantly);
    // A hero lying pinned for long pushes off what lies on him, loses health and straightens his limbs.
    void TryWakeup();
    // The ragdoll was hurt by `amount`: the hero loses the same, an NPC stops getting up.
    void OnHealthChange(float amount);
    // An NPC body in water stays down and floats at `waterDepth`.
    void Drowning(float waterDepth);
    bool IsPlayer() const { return isPlayer; }
    void PlaceEntityToRagdollPlace();
    static void SetupRagdollMark(engine::GameObject& objectForAttaching);
    // Binds the get-up controller of the wake-up template on a ragdoll made ahead of use (a pool's copy, while
    // the level loads), so that its first get-up in play binds nothing.
    static void PrepareRagdoll(const engine::GameObject& wakeUpTemplate, engine::GameObject& ragdoll);
    Character::HitEntity* OriginHitEntity() const { return mainHitEntity.Get(); }
    engine::GameObject* OriginalBody() const { return mainObject.Get(); }
    RagdollStatus* Status() const { return rdStatus.Get(); }

    void Awake() override;
    void LateUpdate() override;

    static void Declare(engine::Declaration<RagdollWakeUper>& d);

private:
    void TakeAnimator();
    static void LendController(const engine::Animator& source, engine::Animator& animator);
    void CollectBodyParts(engine::Transform& part);
    void StoreBodyParts();
    void AlignRootToRagdoll();
    void BlendPose(float blend);
    void SetBodiesKinematic(bool kinematic);
    void ReleaseAnimator();
    void HandBackAlive(engine::GameObject& body);
    void EndAsCorpse(engine::GameObject& ragdoll, bool callOnDieEvent);
    engine::Routine HandBackAfterGetUp(float delay);

    std::vector<BodyPart> bodyParts;
    std::vector<engine::Ref<engine::Rigidbody>> bodies;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Transform> rootTransform;
    engine::Ref<engine::Transform> hipsBone;
    engine::Ref<engine::Transform> headBone;
    engine::Ref<engine::Transform> leftFoot;
    engine::Ref<engine::Transform> rightFoot;
    engine::Ref<engine::Transform> leftToes;
    engine::Ref<engine::Transform> rightToes;
    engine::Ref<engine::GameObject> mainObject;
    engine::Ref<Character::HitEntity> mainHitEntity;
    engine::Ref<Character::Human> mainHuman;
    engine::Ref<HumanoidStatusNPC> humanoidNPC;
    engine::Ref<RagdollStatus> rdStatus;
    bool isPlayer = false;
    float rdEndTime = -100.0f;
    engine::Vector3 rdHipPosition;
    engine::Vector3 rdHeadPosition;
    engine::Vector3 rdFeetPosition;
    float currentReplaceTime = 0.0f;
    float ragDollDestroyTime = 0.0f;
    float knockdownTime = 0.0f;
    float resistTime = 0.0f;
};

} // namespace Game::NPC
