#pragma once

#include "engine/core/EnumNames.h"

#include <span>
#include <vector>

namespace engine {
class Object;
}

namespace Game {
class StuffHelper;
}

namespace Game::Character::PlayerActions {

// The moments of the hero's vehicle entry and exit that the hero template can attach reactions to.
ENGINE_ENUM(PlayerActionTriggerTypes,
    Default = 0,
    OnVehicleEnterStart = 1,
    OnVehicleEnterEnd = 2,
    OnVehicleExitStart = 3,
    OnVehicleExitEnd = 4
);

// What the actions reach of the hero they belong to.
class IPlayerContext {
public:
    virtual ~IPlayerContext() = default;
    // The hero's equipment component (the holders of what it wears).
    virtual StuffHelper* GetStuffHelper() = 0;
};

// A reaction to a trigger; `theObjects` are what the puller passes along (the vehicle). Actions are
// components, so a trigger lets go of one that is destroyed.
class IPlayerAction {
public:
    virtual ~IPlayerAction() = default;
    virtual void Init(IPlayerContext* context) = 0;
    virtual void Act(std::span<engine::Object* const> theObjects) = 0;
};

class IPlayerActionTrigger {
public:
    virtual ~IPlayerActionTrigger() = default;
    virtual PlayerActionTriggerTypes GetType() const = 0;
    virtual void Init(IPlayerContext* context) = 0;
    virtual void Pull(std::span<engine::Object* const> theObjects) = 0;
    virtual void AddActions(std::span<IPlayerAction* const> incActions) = 0;
    virtual std::vector<IPlayerAction*> GetActions() const = 0;
};

class IPlayerActionController {
public:
    virtual ~IPlayerActionController() = default;
    virtual void Init(IPlayerContext* context) = 0;
    virtual void PullActionTrigger(PlayerActionTriggerTypes trigger, std::span<engine::Object* const> theObjects) = 0;
};

} // namespace Game::Character::PlayerActions
