#pragma once

#include "engine/core/GameObject.h"

#include <vector>

namespace Game::MapStuff {

class Metro;

// The metro: whether the hero is inside, the station it is at or entered from, and the one chosen to ride to.
class MetroManager : public engine::Component {
public:
    // Whether the player is inside the metro.
    bool InMetro = false;
    engine::Ref<Metro> CurrentMetro;
    // The stations, each once.
    std::vector<engine::Ref<Metro>> Metros;
    // The chosen destination, or none.
    engine::Ref<Metro> TerminusMetro;

    // The registered manager; throws "Metro Manager not find" when there is none.
    static MetroManager& Instance();
    static bool InstanceExists() { return static_cast<bool>(instance); }
    // Whether a registered metro holds the hero.
    static bool PlayerInMetro() { return InstanceExists() && instance->InMetro; }

    void SetTerminus(Metro* metro);
    // Rides to the terminus; the ride itself comes with the metro's journey.
    void TakeTheSubway() {}

    void Awake() override;

    static void Declare(engine::Declaration<MetroManager>& d);

private:
    static inline engine::Ref<MetroManager> instance;
};

} // namespace Game::MapStuff
