#pragma once

#include "engine/core/GameObject.h"
#include "src/npc/BaseControllerNPC.h"

#include <vector>

namespace Game::Character {
class HitEntity;
}

namespace Game::NPC {

class SmartHumanoidAnimationController;

// An NPC's combat brain; so far the targets its sensor feeds it and its animation driver.
class SmartHumanoidController : public BaseControllerNPC {
public:
    engine::Ref<SmartHumanoidAnimationController> AnimationController;
    // Whether vehicles are targets of their own.
    bool VehiclesAsTargets = false;

    // Adds to the primary or the secondary list, once.
    void AddTarget(Character::HitEntity* newTarget, bool toSecondary);
    // Removes from both lists; `fromSighnLine` is kept for the line-of-sight tracking that reads it.
    void RemoveTarget(Character::HitEntity* oldTarget, bool fromSighnLine);

    bool HasTarget(const Character::HitEntity* target, bool secondary) const;

    static void Declare(engine::Declaration<SmartHumanoidController>& d);

private:
    std::vector<engine::Ref<Character::HitEntity>> targets;
    std::vector<engine::Ref<Character::HitEntity>> secondaryTargets;
};

} // namespace Game::NPC
