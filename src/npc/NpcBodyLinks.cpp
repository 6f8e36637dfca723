/*
 * Makes room in the child lists of both hands when the component wakes, and lists its fields for
 * the engine's declaration.
 */
#include "src/npc/NpcBodyLinks.h"

#include "engine/physics/Collider.h"
#include "src/npc/WeaponForSmartHumanoidNPC.h"

namespace Game::NPC {

void SpecificNPCLinks::Awake()
{
    // A hand that is not set is skipped. The list is asked to hold one child more than it has now,
    // so a hand with 3 children reserves 4.
    for (engine::GameObject* hand : {LeftHand.Get(), RightHand.Get()})
        if (hand)
            hand->transform().ReserveChildren(hand->transform().Children().size() + 1);
}

void SpecificNPCLinks::Declare(engine::Declaration<SpecificNPCLinks>& d)
{
    d.Field("Hips", &SpecificNPCLinks::Hips)
        .Field("Head", &SpecificNPCLinks::Head)
        .Field("LeftHand", &SpecificNPCLinks::LeftHand)
        .Field("RightHand", &SpecificNPCLinks::RightHand)
        .Field("ModelColliders", &SpecificNPCLinks::ModelColliders)
        .Field("UsingWeapons", &SpecificNPCLinks::UsingWeapons)
        .Field("SmartActionType", &SpecificNPCLinks::SmartActionType)
        .Field("SmartSprintTime", &SpecificNPCLinks::SmartSprintTime);
}

ENGINE_REGISTER_TYPE(Game::NPC::SpecificNPCLinks);

} // namespace Game::NPC
