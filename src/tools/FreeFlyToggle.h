#pragma once

#include "engine/core/GameObject.h"
#include "engine/input/KeyCode.h"

namespace Game::Tools {

// A development aid: a key swaps between playing the hero and flying the free camera through the city. While
// the free camera flies, the game camera and the hero are put away, so the keys move only the free camera;
// the hero comes back where it stood.
class FreeFlyToggle : public engine::Component {
public:
    engine::KeyCode ToggleKey = engine::KeyCode::F;
    // The free camera's object (inactive while the hero is played) and the game camera's rig.
    engine::Ref<engine::GameObject> FlyCamera;
    engine::Ref<engine::GameObject> GameCamera;

    void Update() override;

    static void Declare(engine::Declaration<FreeFlyToggle>& d);

private:
    // The hero put away while flying.
    engine::Ref<engine::GameObject> hero;
};

} // namespace Game::Tools
