#pragma once

#include "engine/core/EnumNames.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "src/core/IInitable.h"
#include "src/core/SlowUpdateProc.h"
#include "src/npc/TalkingObject.h"

#include <vector>

namespace engine {
class Animator;
class Rigidbody;
} // namespace engine

namespace Game::Character {
class HitEntity;
class WaterSensor;
} // namespace Game::Character

namespace Game::NPC {

class BaseControllerNPC;
class BaseStatusNPC;
class SpecificNPCLinks;

// A pooled non-player humanoid: its body, health and voice, and one brain at a time, taken from the pool: the
// quiet brain it was made with, or the combat brain when alarmed. Out of the active sectors (or with the hero
// in the metro) it goes back to the pool, a second after it was placed at the earliest.
class BaseNPC : public engine::Component, public GlobalComponent::IInitable {
public:
    ENGINE_NESTED_ENUM(NPCControllerType, None = -1, Simple = 0, Smart = 1, Pedestrian = 2);

    // A brain template the NPC may use, by type.
    struct NPCControllerLink {
        NPCControllerType ControllerType = NPCControllerType::None;
        engine::Ref<BaseControllerNPC> Controller;

        static void DeclareFields(engine::RecordFields<NPCControllerLink>& f);
    };

    static constexpr float ToCheckSectorTime = 1.0f;
    static constexpr float SlowUpdatePeriod = 1.0f;

    std::vector<NPCControllerLink> Controllers;
    NPCControllerType QuietControllerType = NPCControllerType::Simple;
    engine::Ref<engine::Rigidbody> NPCRigidbody;
    engine::Ref<engine::Animator> NPCAnimator;
    engine::Ref<engine::GameObject> RootModel;
    engine::Ref<NPC::SpecificNPCLinks> SpecificNpcLinks;
    engine::Ref<BaseStatusNPC> StatusNpc;
    engine::Ref<TalkingObject> NPCPhrases;
    engine::Ref<Character::WaterSensor> WaterSensor;

    BaseNPC();

    // Someone raised an alarm near the NPC: anyone but a friend switches it to its combat brain, which takes
    // the disturber as its personal target and arms its return to the quiet brain.
    virtual void OnAlarm(Character::HitEntity* disturber);
    // Taken from the pool: the quiet brain, and a second before the first sector check.
    void Init() override;
    // Back to the pool: the brain goes back to its own.
    void DeInit() override;
    virtual void ChangeController(NPCControllerType type);
    // Switches brain; `controller` is the brain now in charge. A type without a template keeps the brain in
    // charge and is reported once per NPC template.
    virtual void ChangeController(NPCControllerType type, BaseControllerNPC*& controller);

    BaseControllerNPC* CurrentController() const { return currentNpcController.Get(); }
    NPCControllerType CurrentControllerType() const { return currentControllerType; }
    void TryTalk(PhraseType type);
    // A fresh water sensor for an NPC placed anew (the traffic's pedestrians).
    void ResetWaterSensor();
    // There is a hero, and the NPC's faction is hostile to him.
    bool HostileToTheHero() const;
    // The combat brain takes the hero as its target and arms its return to the quiet brain.
    void AttackTheHero();

    void Awake() override;
    void FixedUpdate() override;

    static void Declare(engine::Declaration<BaseNPC>& d);

private:
    const NPCControllerLink* FindLink(NPCControllerType type) const;
    // The template the NPC was taken from; itself when it was not.
    const engine::GameObject& Template() const;
    // Once per NPC template and brain type in a run.
    bool FirstReportOf(NPCControllerType type) const;
    void ReleaseController();
    void SlowUpdate();

    NPCControllerType currentControllerType = NPCControllerType::None;
    engine::Ref<BaseControllerNPC> currentNpcController;
    SlowUpdateProc slowUpdateProc;
    float toCheckSectorTimer = 0.0f;
};

// A humanoid NPC: the base, plus the smash reaction its combat brain plays.
class HumanoidNPC : public BaseNPC {
public:
    // Through the combat brain's animation controller; nothing without a brain, an error under another brain.
    void Smash();

    static void Declare(engine::Declaration<HumanoidNPC>& d) { d.Inherit<BaseNPC>(); }
};

} // namespace Game::NPC
