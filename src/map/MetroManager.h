#pragma once

#include "engine/core/GameObject.h"

namespace Game::MapStuff {

class Metro;

// The metro: whether the hero is inside and the station it is at or entered from.
class MetroManager : public engine::Component {
public:
    // Whether the player is inside the metro.
    bool InMetro = false;
    engine::Ref<Metro> CurrentMetro;

    // The registered manager; throws "Metro Manager not find" when there is none.
    static MetroManager& Instance();
    static bool InstanceExists() { return static_cast<bool>(instance); }

    void Awake() override;

    static void Declare(engine::Declaration<MetroManager>& d);

private:
    static inline engine::Ref<MetroManager> instance;
};

} // namespace Game::MapStuff
