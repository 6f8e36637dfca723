#pragma once

#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"

#include <vector>

namespace engine {
class Collider;
}

namespace Game::NPC {

class WeaponForSmartHumanoidNPC;

// An NPC's temperament, which its combat brain follows.
ENGINE_ENUM(ActionType,
    Coward = 0,
    Neutral = 1,
    Agressive = 2
);

// What an NPC's brains need of its model: the bones they aim from and hold with, the model's colliders, and
// the combat brain's weapon case, temperament and sprint time. It only carries references.
class SpecificNPCLinks : public engine::Component {
public:
    engine::Ref<engine::GameObject> Hips;
    engine::Ref<engine::GameObject> Head;
    engine::Ref<engine::GameObject> LeftHand;
    engine::Ref<engine::GameObject> RightHand;
    std::vector<engine::Ref<engine::Collider>> ModelColliders;
    // The template of the weapon case the combat brain takes from the pool.
    engine::Ref<WeaponForSmartHumanoidNPC> UsingWeapons;
    ActionType SmartActionType = ActionType::Neutral;
    float SmartSprintTime = 2.0f;

    // The hands have room for a weapon case's placeholders, so the NPC's first fight grows neither.
    void Awake() override;

    static void Declare(engine::Declaration<SpecificNPCLinks>& d);
};

} // namespace Game::NPC
