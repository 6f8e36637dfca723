#pragma once

#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"

namespace Game::Character {
class HitEntity;
}

namespace Game::NPC {

// An NPC's temperament.
ENGINE_ENUM(ActionType,
    Coward = 0,
    Neutral = 1,
    Agressive = 2
);

// The NPC's kind and temperament as its template sets them.
struct SpecificNpcLinks {
    ActionType SmartActionType = ActionType::Neutral;

    static void DeclareFields(engine::RecordFields<SpecificNpcLinks>& f)
    {
        f.Field("SmartActionType", &SpecificNpcLinks::SmartActionType);
    }
};

// The root of an NPC: its links and the controller that drives it.
class BaseNPC : public engine::Component {
public:
    NPC::SpecificNpcLinks SpecificNpcLinks;

    // Hands an alarm to the NPC's present controller; the controllers are its subclasses' business.
    virtual void OnAlarm(Character::HitEntity* disturber);

    static void Declare(engine::Declaration<BaseNPC>& d);
};

} // namespace Game::NPC
