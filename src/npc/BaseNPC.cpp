/*
 * Runs a pooled NPC around a single brain slot. Init readies the status and then the quiet brain;
 * OnAlarm() and AttackTheHero() ask for the combat brain through ChangeController(), which
 * releases the old brain before it takes the new one from the pool. The slot is the pair
 * currentNpcController and currentControllerType, where no brain goes with None. FixedUpdate
 * drives a slow tick that gives the NPC back to the pool once it is out of place.
 */
#include "src/npc/BaseNPC.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "src/character/HitEntity.h"
#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/character/WaterSensor.h"
#include "src/core/PerRun.h"
#include "src/core/PoolManager.h"
#include "src/core/SectorManager.h"
#include "src/npc/BaseControllerNPC.h"
#include "src/npc/BaseStatusNPC.h"
#include "src/npc/FactionsManager.h"
#include "src/npc/SmartHumanoidAnimationController.h"
#include "src/npc/SmartHumanoidController.h"
#include "src/npc/NpcBodyLinks.h"

#include <algorithm>
#include <utility>

namespace Game::NPC {

using GlobalComponent::PoolManager;

void BaseNPC::NPCControllerLink::DeclareFields(engine::RecordFields<NPCControllerLink>& f)
{
    f.Field("ControllerType", &NPCControllerLink::ControllerType).Field("Controller", &NPCControllerLink::Controller);
}

BaseNPC::BaseNPC() : slowUpdateProc([this] { SlowUpdate(); }, SlowUpdatePeriod) {}

void BaseNPC::Awake()
{
    if (!WaterSensor)
        WaterSensor = gameObject().GetComponentInChildren<Character::WaterSensor>();
    // Made ahead by its pool (while the city loads): the animator binds now to what the combat brain and then the
    // quiet brain will hand it (the combat one kept as its spare), so neither a take nor the first fight binds.
    engine::Animator* animator = NPCAnimator.Get();
    // The brain here is the link's template, not a pooled copy, so only its controller name is
    // read and nothing is initialised.
    for (const NPCControllerType type : {NPCControllerType::Smart, QuietControllerType})
        if (const NPCControllerLink* link = animator ? FindLink(type) : nullptr)
            if (const BaseControllerNPC* brain = link->Controller.Get())
                if (const std::string* controller = brain->HandedController())
                    animator->Prepare(*controller);
}

void BaseNPC::FixedUpdate() { slowUpdateProc.ProceedOnFixedUpdate(); }

void BaseNPC::Init()
{
    toCheckSectorTimer = ToCheckSectorTime;
    if (BaseStatusNPC* status = StatusNpc.Get())
        status->Init();
    // A missing quiet brain is caught here, so that the message names the template.
    // ChangeController() would report it through the same FirstReportOf() list, so the type is
    // logged once whichever path meets it first.
    if (FindLink(QuietControllerType)) {
        ChangeController(QuietControllerType);
        return;
    }
    if (FirstReportOf(QuietControllerType))
        engine::Log::Error("NPC template '{}' has no brain for its quiet type {}", Template().Name(),
                           engine::EnumName(QuietControllerType));
}

void BaseNPC::DeInit()
{
    // The brain goes first, so its DeInit runs before the status is taken down.
    ReleaseController();
    if (BaseStatusNPC* status = StatusNpc.Get())
        status->DeInit();
}

// Forwards to the other overload, so an override of that one sees both kinds of call.
void BaseNPC::ChangeController(NPCControllerType type)
{
    BaseControllerNPC* ignored = nullptr;
    ChangeController(type, ignored);
}

void BaseNPC::ChangeController(NPCControllerType type, BaseControllerNPC*& controller)
{
    // Set before the early returns, so a caller whose switch is refused or needless still gets the
    // brain in charge, or null when there is none.
    controller = currentNpcController.Get();
    if (type == currentControllerType)
        return;
    const NPCControllerLink* link = FindLink(type);
    if (!link) {
        if (FirstReportOf(type))
            engine::Log::Error("Controller type '{}' for NPC '{}' not assigned!", engine::EnumName(type), gameObject().Name());
        return;
    }
    // The old brain is let go only after a link was found; a type without one must not leave the
    // NPC brainless.
    ReleaseController();
    PoolManager& pool = PoolManager::Instance();
    auto* brain = pool.GetFromPool(*link->Controller.Get(), transform().Position(), transform().Rotation());
    brain->transform().SetParent(&transform(), true);
    // The slot is filled after Init returns, so during a brain's Init CurrentController() is still
    // null and the type None.
    brain->Init(this);
    currentNpcController = brain;
    currentControllerType = type;
    controller = brain;
}

void BaseNPC::ReleaseController()
{
    if (BaseControllerNPC* brain = currentNpcController.Get()) {
        // DeInit comes before the return, so the brain has dropped this NPC by the time the pool
        // can hand it to another. Without a pool manager only the return is skipped; the slot is
        // emptied either way.
        brain->DeInit();
        if (PoolManager::InstanceExists())
            PoolManager::Instance().ReturnToPool(brain);
    }
    currentNpcController = nullptr;
    currentControllerType = NPCControllerType::None;
}

const BaseNPC::NPCControllerLink* BaseNPC::FindLink(NPCControllerType type) const
{
    // The first link of the type decides: if its Controller is empty the type counts as missing,
    // even when a later link of the same type has one.
    const auto link = std::find_if(Controllers.begin(), Controllers.end(),
                                   [type](const NPCControllerLink& l) { return l.ControllerType == type; });
    return link != Controllers.end() && link->Controller ? &*link : nullptr;
}

bool BaseNPC::FirstReportOf(NPCControllerType type) const
{
    static PerRun<std::vector<std::pair<const engine::GameObject*, NPCControllerType>>> reported{{}};
    // The key is the template's address, so fifty NPCs from one prefab that lack the same brain
    // log one error, while a second missing type on that prefab logs its own.
    const std::pair key{&Template(), type};
    auto& seen = reported.Get();
    if (std::find(seen.begin(), seen.end(), key) != seen.end())
        return false;
    seen.push_back(key);
    return true;
}

const engine::GameObject& BaseNPC::Template() const
{
    const engine::GameObject* prefab = PoolManager::InstanceExists() ? PoolManager::Instance().PrefabOf(&gameObject()) : nullptr;
    return prefab ? *prefab : gameObject();
}

void BaseNPC::OnAlarm(Character::HitEntity* disturber)
{
    if (!disturber)
        return;
    // An NPC without a status is judged as NoneFaction.
    const Faction own = StatusNpc ? StatusNpc->Faction : Faction::NoneFaction;
    if (FactionsManager::Instance().GetRelations(disturber->Faction, own) == Relations::Friendly)
        return;
    BaseControllerNPC* brain = nullptr;
    ChangeController(NPCControllerType::Smart, brain);
    // When the switch was refused, `brain` is still the quiet one and the cast gives null, so the
    // alarm has no effect. When the combat brain was already in charge, the disturber is added to
    // it.
    if (auto* smart = dynamic_cast<SmartHumanoidController*>(brain)) {
        smart->AddPersonalTarget(disturber);
        smart->InitBackToDummyLogic();
    }
}

void BaseNPC::ResetWaterSensor()
{
    if (Character::WaterSensor* sensor = WaterSensor.Get())
        sensor->Reset();
}

bool BaseNPC::HostileToTheHero() const
{
    return Character::PlayerInteractionsManager::Player() && StatusNpc && FactionsManager::InstanceExists() &&
           FactionsManager::Instance().GetPlayerRelations(StatusNpc->Faction) == Relations::Hostile;
}

void BaseNPC::AttackTheHero()
{
    // Hands over whatever Player() returns, without checking for a hero or for hostility;
    // HostileToTheHero() is the test to make beforehand.
    BaseControllerNPC* brain = nullptr;
    ChangeController(NPCControllerType::Smart, brain);
    if (auto* smart = dynamic_cast<SmartHumanoidController*>(brain)) {
        smart->AddTarget(Character::PlayerInteractionsManager::Player(), false);
        smart->InitBackToDummyLogic();
    }
}

void BaseNPC::TryTalk(PhraseType type)
{
    if (TalkingObject* phrases = NPCPhrases.Get())
        phrases->TalkPhraseOfType(type);
}

void BaseNPC::SlowUpdate()
{
    // The tick that runs the timer down returns too. With a DeltaTime() of 1.0 the first tick
    // takes the timer from 1.0 to 0, and the sector check comes on the second.
    if (toCheckSectorTimer > 0.0f) {
        toCheckSectorTimer -= slowUpdateProc.DeltaTime();
        return;
    }
    using GlobalComponent::SectorManager;
    // Without a sector manager the NPC never counts as outside, but the hero being in the metro is
    // still enough to send it back.
    const bool outside = SectorManager::InstanceExists() && !SectorManager::Instance().IsInActiveSector(transform().Position());
    if ((outside || Character::PlayerInteractionsManager::IsPlayerInMetro()) && PoolManager::InstanceExists())
        PoolManager::Instance().ReturnToPool(&gameObject());
}

void BaseNPC::Declare(engine::Declaration<BaseNPC>& d)
{
    d.Field("Controllers", &BaseNPC::Controllers)
        .Field("QuietControllerType", &BaseNPC::QuietControllerType)
        .Field("NPCRigidbody", &BaseNPC::NPCRigidbody)
        .Field("NPCAnimator", &BaseNPC::NPCAnimator)
        .Field("RootModel", &BaseNPC::RootModel)
        .Field("SpecificNpcLinks", &BaseNPC::SpecificNpcLinks)
        .Field("StatusNpc", &BaseNPC::StatusNpc)
        .Field("NPCPhrases", &BaseNPC::NPCPhrases)
        .Field("WaterSensor", &BaseNPC::WaterSensor);
}

void HumanoidNPC::Smash()
{
    BaseControllerNPC* brain = CurrentController();
    if (!brain)
        return;
    auto* smart = dynamic_cast<SmartHumanoidController*>(brain);
    if (!smart) {
        engine::Log::Error("NPC '{}' smashes only under its combat brain", gameObject().Name());
        return;
    }
    // The span covers the local `self`, so it is valid only during the call to Smash().
    engine::GameObject* self = &gameObject();
    if (SmartHumanoidAnimationController* animation = smart->AnimationController.Get())
        animation->Smash(StatusNpc.Get(), std::span<engine::GameObject* const>(&self, 1));
}

ENGINE_REGISTER_TYPE(Game::NPC::BaseNPC);
ENGINE_REGISTER_TYPE(Game::NPC::HumanoidNPC);

} // namespace Game::NPC
