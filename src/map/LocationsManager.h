#pragma once

#include "engine/core/GameObject.h"

namespace Game::MapStuff {

// The enterable places of the city (interiors loaded on top of the game scene).
class LocationsManager : public engine::Component {
public:
    // The registered manager; none before the scene registers it.
    static LocationsManager* Instance() { return instance.Get(); }

    // Tells the locations that the hero died. No interior can be entered yet, so the hero always dies
    // outside and there is nothing to restore.
    void PlayerDieEvent() {}

    void Awake() override
    {
        if (!instance)
            instance = this;
    }

    static void Declare(engine::Declaration<LocationsManager>&) {}

private:
    static inline engine::Ref<LocationsManager> instance;
};

} // namespace Game::MapStuff
