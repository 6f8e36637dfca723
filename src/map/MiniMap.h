#pragma once

#include "engine/core/GameObject.h"

namespace Game::MapStuff {

// The minimap: what it follows (the hero, or the vehicle the hero drives).
class MiniMap : public engine::Component {
public:
    // What the minimap follows; the hero set-up sets it to the hero in play.
    engine::Ref<engine::GameObject> Target;

    // The registered minimap, else the one found in the scene (kept); none when the scene has none.
    static MiniMap* Instance();

    void SetTarget(engine::GameObject* newTarget) { Target = newTarget; }
    // Follows the hero in play again (none without a player manager or a hero).
    void ResetTarget();

    void Awake() override;

    static void Declare(engine::Declaration<MiniMap>& d);

private:
    static inline engine::Ref<MiniMap> instance;
};

} // namespace Game::MapStuff
