/*
 * Carries a humanoid from hits and drowning through to its ragdoll and death. The various
 * ReplaceOnRagdoll overloads end in the one that takes a GameObject out-parameter: it draws a
 * ragdoll from the pool, poses it like the model, gives it the last hit's speed and switches the
 * NPC's own object off. From there the ragdoll is either a corpse or gets a wake-up object on its
 * hips. currentRagdoll ties the steps together: while it is set no second swap happens, and it is
 * cleared when the ragdoll returns to the pool or the NPC is deinitialized.
 */
#include "src/npc/HumanoidStatusNPC.h"

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "src/character/CharacterWaterSensor.h"
#include "src/character/IPlayerDeath.h"
#include "src/character/abilities/RopeDragAbility.h"
#include "src/core/PoolManager.h"
#include "src/npc/FactionsManager.h"
#include "src/npc/RagdollDrowning.h"
#include "src/npc/RagdollStatus.h"
#include "src/npc/RagdollWakeUper.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>

namespace Game::NPC {

namespace {
using GlobalComponent::PoolManager;

bool ByThePlayer(const Character::HitEntity* entity) { return entity && entity->Faction == Faction::Player; }
} // namespace

void HumanoidStatusNPC::Awake()
{
    BaseStatusNPC::Awake();
    // The layer number is shared by all instances; a negative value means it has not been looked
    // up yet.
    if (SmallDynamicLayerNumber < 0)
        SmallDynamicLayerNumber = engine::Layers::NameToLayer("SmallDynamic");
    CheckTemplate();
}

void HumanoidStatusNPC::CheckTemplate() const
{
    // Holds only names with a reported fault, so a template without one is checked again at the
    // next Awake. The first fault found ends the check.
    static std::set<std::string> reported;
    const std::string& name = gameObject().Name();
    if (reported.contains(name))
        return;
    const auto report = [&](const std::string& fault) {
        reported.insert(name);
        engine::Log::Error("NPC template " + name + ": " + fault);
    };
    const engine::GameObject* ragdoll = Ragdoll.Get();
    if (!ragdoll) {
        report("no Ragdoll: it dies without a body");
        return;
    }
    if (Ragdollable && !RagdollWakeUper) {
        report("Ragdollable without RagdollWakeUper: it falls only when it dies");
        return;
    }
    // The swap looks the hips up by this same path; without them there is no wake-up, push or
    // drowning.
    if (!ragdoll->transform().Find(HipsPath)) {
        report("ragdoll " + ragdoll->Name() + " has no " + HipsPath);
        return;
    }
    std::vector<engine::Rigidbody*> bodies;
    ragdoll->GetComponentsInChildren(bodies, true);
    for (std::string_view bone : RagdollStatus::SourcedBonesNames)
        if (std::none_of(bodies.begin(), bodies.end(), [bone](const engine::Rigidbody* b) { return b->gameObject().Name() == bone; })) {
            report("ragdoll " + ragdoll->Name() + " has no body on the bone " + std::string(bone));
            return;
        }
}

void HumanoidStatusNPC::Init()
{
    BaseStatusNPC::Init();
    if (Character::CharacterWaterSensor* sensor = WaterSensor.Get())
        sensor->Init(this);
}

void HumanoidStatusNPC::DeInit()
{
    // Only the references are dropped. The ragdoll itself is not returned here, so a corpse can go
    // on lying until its own delay ends.
    currentRagdoll = nullptr;
    currentWakeUper = nullptr;
    // Left set, the flag would give the next ragdoll of a reused NPC a drowning component on dry
    // land.
    IsInWater = false;
}

void HumanoidStatusNPC::OnHit(Character::DamageType damageType, Character::HitEntity* owner, float damage,
                              const engine::Vector3& hitPos, const engine::Vector3& hitVector, float defenceReduction)
{
    if (ByThePlayer(owner) && FactionsManager::InstanceExists())
        FactionsManager::Instance().PlayerAttackHuman(this);
    BaseStatusNPC::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
}

void HumanoidStatusNPC::Drowning(float waterHight, float drowningDamageCounter)
{
    IsInWater = true;
    // The damage grows with the counter: 0.5 takes 6 points and 2 takes 24, before any reduction
    // by the base class. The null owner keeps OnHit from reporting an attack by the player.
    OnHit(Character::DamageType::Water, nullptr, drowningDamageCounter * DeductedHpForDrowning, engine::Vector3::Zero(),
          engine::Vector3::Zero(), 0.0f);
    LastWaterHeight = waterHight;
}

void HumanoidStatusNPC::OnDie()
{
    // A repeated call for a dead NPC must not report a second crime or swap again.
    if (IsDead())
        return;
    // Unlike the attack reported from OnHit, a kill counts whatever the victim's faction. A
    // protected human attacked and then killed by the player therefore costs two crimes.
    if (ByThePlayer(LastHitOwner.Get()) && FactionsManager::InstanceExists())
        FactionsManager::Instance().CommitedACrime();
    // When a ragdoll already lies there, no new one is taken; its wake-up is told of the death
    // instead.
    if (!currentRagdoll)
        ReplaceOnRagdoll(false);
    else if (NPC::RagdollWakeUper* wakeUper = currentWakeUper.Get())
        wakeUper->DeInitRagdoll(true, false, false);
    BaseStatusNPC::OnDie();
}

void HumanoidStatusNPC::OnCollisionSpecific(const engine::Collision*)
{
    // Without a wake-up a living body would lie for good: it falls only when it dies.
    if (Ragdollable && (IsDead() || RagdollWakeUper))
        ReplaceOnRagdoll(!IsDead());
}

void HumanoidStatusNPC::Drag(const engine::RaycastHit& raycastHit, engine::Rigidbody* source)
{
    if (!Ragdollable || !RagdollWakeUper || !source)
        return;
    // Called while the NPC is still active, because the swap below switches its object off.
    if (NPC::BaseNPC* npc = BaseNPC.Get())
        npc->AttackTheHero();
    engine::GameObject* ragdoll = nullptr;
    ReplaceOnRagdoll(true, ragdoll);
    // Taken from the current ragdoll and not from the out-parameter, so one that already lay there
    // before this call is pulled too.
    engine::Transform* hips = GetRagdollHips();
    if (auto* body = hips ? hips->gameObject().GetComponent<engine::Rigidbody>() : nullptr)
        Character::Abilities::RopeDragAbility::Push(*body, 6, 6, engine::Vector3::Zero(), raycastHit, *source);
}

void HumanoidStatusNPC::ReplaceOnRagdoll(bool canWakeUp)
{
    engine::GameObject* ignored = nullptr;
    ReplaceOnRagdoll(canWakeUp, ignored);
}

void HumanoidStatusNPC::ReplaceOnRagdoll(bool canWakeUp, const engine::Vector3& forceVector)
{
    engine::GameObject* ragdoll = nullptr;
    ReplaceOnRagdoll(canWakeUp, ragdoll);
    // A null result means no new swap took place, so a ragdoll already lying there gets no push
    // from this overload.
    engine::Transform* hips = ragdoll ? GetRagdollHips() : nullptr;
    if (auto* body = hips ? hips->gameObject().GetComponent<engine::Rigidbody>() : nullptr)
        body->AddForce(forceVector, engine::ForceMode::Impulse);
}

void HumanoidStatusNPC::ReplaceOnRagdoll(float health, engine::GameObject*& initedRagdoll)
{
    ReplaceOnRagdoll(health > 0.0f, initedRagdoll);
}

// Returns null when the pool throws a runtime_error; other exception types pass through to the
// caller.
engine::GameObject* HumanoidStatusNPC::TakeRagdoll(engine::GameObject& ragdollTemplate)
{
    // A pool that cannot give one leaves the NPC without a body; whatever called the swap goes on.
    try {
        return PoolManager::Instance().GetFromPool(ragdollTemplate);
    } catch (const std::runtime_error& error) {
        engine::Log::Error(gameObject().Name() + ": no ragdoll from the pool: " + error.what());
        return nullptr;
    }
}

void HumanoidStatusNPC::ReplaceOnRagdoll(bool canWakeUp, engine::GameObject*& initedRagdoll)
{
    // Cleared first, so the early returns below leave the caller with null and not a stale
    // pointer.
    initedRagdoll = nullptr;
    engine::GameObject* ragdollTemplate = Ragdoll.Get();
    if (!ragdollTemplate || currentRagdoll || !PoolManager::InstanceExists())
        return;
    // Only a corpse may take the special ragdoll for its damage type. One that can get up, or a
    // transformer, keeps its own template.
    if (!canWakeUp && !IsTransformer)
        if (const Character::IPlayerDeath* deaths = Character::IPlayerDeath::Find())
            if (engine::GameObject* specific = deaths->GetSpecificRagdoll(LastDamageType))
                ragdollTemplate = specific;
    engine::GameObject* ragdoll = TakeRagdoll(*ragdollTemplate);
    if (!ragdoll)
        return;
    currentRagdoll = ragdoll;
    const engine::Ref<HumanoidStatusNPC> self = this;
    PoolManager& pool = PoolManager::Instance();
    // Clearing the reference on return lets a later swap pass the check above. The callback holds
    // a Ref, since the ragdoll can outlast this NPC.
    pool.AddBeforeReturnEvent(ragdoll, [self](engine::GameObject&) {
        if (HumanoidStatusNPC* status = self.Get())
            status->currentRagdoll = nullptr;
    });
    const engine::Transform& body = transform();
    ragdoll->transform().SetPositionAndRotation(body.Position(), body.Rotation());
    // Caps the stored damage itself, and with it the start speed. Damage 10 scales the hit vector
    // by 10 / 5 = 2, while 50 is cut to 30 and scales it by 6.
    LastDamage = std::min(LastDamage, VelocityTreshold);
    ragdollStartVelocity = LastHitVector * LastDamage / VelocityReduction;

    // Kept inactive while the pose is copied, so the physics does not act on a half-posed body.
    ragdoll->SetActive(false);
    if (const engine::GameObject* model = BaseNPC ? BaseNPC->RootModel.Get() : nullptr) {
        // The model's own root matches the ragdoll's child of that name (the "metarig"), or the ragdoll itself.
        engine::Transform* into = ragdoll->transform().Find(model->Name());
        CopyTransformRecurse(model->transform(), into ? *into : ragdoll->transform());
    }
    ragdoll->SetActive(true);
    // Bodies take a velocity only once they are in the world.
    ragdollBodies.clear();
    ragdoll->GetComponentsInChildren(ragdollBodies);
    for (engine::Rigidbody* part : ragdollBodies)
        part->SetVelocity(ragdollStartVelocity);
    ragdoll->transform().SetParent(nullptr, true);
    initedRagdoll = ragdoll;
    // From here on the NPC is inactive, but the method runs on; the remaining steps work on the
    // ragdoll.
    gameObject().SetActive(false);

    engine::Transform* hips = ragdoll->transform().Find(HipsPath);
    if (IsInWater && hips) {
        auto* drowning = ragdoll->AddComponent<RagdollDrowning>();
        drowning->Init(*hips, LastWaterHeight);
        const engine::Ref<RagdollDrowning> added = drowning;
        // The component was added to a pooled object, so it has to go when the ragdoll returns, or
        // the next user of that copy would inherit it.
        pool.AddBeforeReturnEvent(ragdoll, [added](engine::GameObject&) {
            if (RagdollDrowning* d = added.Get())
                engine::Object::Destroy(d);
        });
    }
    // A corpse ends here with a mark and, for a positive delay, a timed return. A ragdoll that may
    // get up gets no timer from this method.
    if (!canWakeUp) {
        if (hips)
            NPC::RagdollWakeUper::SetupRagdollMark(hips->gameObject());
        if (RagdollDestroyTime > 0.0f)
            pool.ReturnToPoolWithDelay(ragdoll, RagdollDestroyTime);
        return;
    }
    if (RagdollWakeUper && hips)
        AttachWakeUper(*ragdoll, *hips);
}

void HumanoidStatusNPC::AttachWakeUper(engine::GameObject& ragdoll, engine::Transform& hips)
{
    // Searches inactive children as well, so a wake-up bound in advance by PrepareRagdolls or left
    // from earlier use is taken before a new one is drawn from the pool.
    NPC::RagdollWakeUper* wakeUper = ragdoll.GetComponentInChildren<NPC::RagdollWakeUper>(true);
    if (!wakeUper) {
        try {
            engine::GameObject* copy = PoolManager::Instance().GetFromPool(*RagdollWakeUper);
            // Parented to the hips with no offset, so the wake-up object follows them as the body
            // moves.
            copy->transform().SetParent(&hips, false);
            copy->transform().SetLocalPosition(engine::Vector3::Zero());
            copy->transform().SetLocalRotation(engine::Quaternion::Identity());
            wakeUper = copy->GetComponent<NPC::RagdollWakeUper>();
        } catch (const std::runtime_error& error) {
            engine::Log::Error(gameObject().Name() + ": no wake-up from the pool: " + error.what());
        }
    }
    // Assigned even when null, so a failed attempt does not leave the wake-up of an earlier
    // ragdoll behind.
    currentWakeUper = wakeUper;
    // Health, defence and faction are handed over because the NPC's own object is inactive by now.
    if (wakeUper)
        wakeUper->Init(gameObject(), Health.Max, Health.Current, Defence, Faction);
}

void HumanoidStatusNPC::PrepareRagdolls(PoolManager& pool) const
{
    const engine::GameObject* wakeUp = RagdollWakeUper.Get();
    // Any missing link, be it template, wake-up, pool entry or holder, leaves nothing to prepare.
    // AttachWakeUper then supplies the wake-up at the swap.
    const PoolManager::PoolConfig* config = Ragdoll && wakeUp ? pool.GetConfig(*Ragdoll) : nullptr;
    const engine::GameObject* vacant = config ? config->Wrapper() : nullptr;
    if (!vacant)
        return;
    for (engine::Transform* copy : vacant->transform().Children())
        NPC::RagdollWakeUper::PrepareRagdoll(*wakeUp, copy->gameObject());
}

void HumanoidStatusNPC::CopyTransformRecurse(const engine::Transform& model, engine::Transform& ragdoll) const
{
    // The parent is placed before its children, since moving it afterwards would carry them out of
    // their copied world pose.
    ragdoll.SetPositionAndRotation(model.Position(), model.Rotation());
    ragdoll.SetLocalScale(model.LocalScale());
    ragdoll.gameObject().SetLayer(SmallDynamicLayerNumber);
    // Pairs direct children by name, and the first namesake wins. A ragdoll bone without one is
    // skipped with its whole subtree, which also keeps its layer.
    for (engine::Transform* child : ragdoll.Children())
        for (const engine::Transform* modelChild : model.Children())
            if (modelChild->gameObject().Name() == child->gameObject().Name()) {
                CopyTransformRecurse(*modelChild, *child);
                break;
            }
}

// Null both when no ragdoll is out and when the ragdoll has no such path, so callers test the
// result before use.
engine::Transform* HumanoidStatusNPC::GetRagdollHips() const
{
    const engine::GameObject* ragdoll = currentRagdoll.Get();
    return ragdoll ? ragdoll->transform().Find(HipsPath) : nullptr;
}

void HumanoidStatusNPC::Declare(engine::Declaration<HumanoidStatusNPC>& d)
{
    d.Inherit<BaseStatusNPC>()
        .Field("WaterSensor", &HumanoidStatusNPC::WaterSensor)
        .Field("Ragdollable", &HumanoidStatusNPC::Ragdollable)
        .Field("Ragdoll", &HumanoidStatusNPC::Ragdoll)
        .Field("RagdollDestroyTime", &HumanoidStatusNPC::RagdollDestroyTime)
        .Field("RagdollWakeUper", &HumanoidStatusNPC::RagdollWakeUper)
        .Field("IsTransformer", &HumanoidStatusNPC::IsTransformer);
}

ENGINE_REGISTER_TYPE(Game::NPC::HumanoidStatusNPC);

} // namespace Game::NPC
