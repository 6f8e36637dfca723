#include "src/npc/SmartHumanoidController.h"

#include "src/character/HitEntity.h"
#include "src/npc/SmartHumanoidAnimationController.h"

#include <algorithm>

namespace Game::NPC {

namespace {
using TargetList = std::vector<engine::Ref<Character::HitEntity>>;

bool Contains(const TargetList& list, const Character::HitEntity* target)
{
    return std::any_of(list.begin(), list.end(), [target](const auto& entry) { return entry.Get() == target; });
}

void Remove(TargetList& list, const Character::HitEntity* target)
{
    std::erase_if(list, [target](const auto& entry) { return !entry || entry.Get() == target; });
}
} // namespace

void SmartHumanoidController::AddTarget(Character::HitEntity* newTarget, bool toSecondary)
{
    TargetList& list = toSecondary ? secondaryTargets : targets;
    if (newTarget && !Contains(list, newTarget))
        list.emplace_back(newTarget);
}

void SmartHumanoidController::RemoveTarget(Character::HitEntity* oldTarget, bool)
{
    Remove(targets, oldTarget);
    Remove(secondaryTargets, oldTarget);
}

bool SmartHumanoidController::HasTarget(const Character::HitEntity* target, bool secondary) const
{
    return Contains(secondary ? secondaryTargets : targets, target);
}

void SmartHumanoidController::Declare(engine::Declaration<SmartHumanoidController>& d)
{
    d.Inherit<BaseControllerNPC>()
        .Field("AnimationController", &SmartHumanoidController::AnimationController)
        .Field("VehiclesAsTargets", &SmartHumanoidController::VehiclesAsTargets);
}

ENGINE_REGISTER_TYPE(Game::NPC::SmartHumanoidController);

} // namespace Game::NPC
