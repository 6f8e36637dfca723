#pragma once

#include "engine/core/GameObject.h"
#include "engine/input/KeyCode.h"

namespace Game::Character::Modes {
class CameraMode;
}

namespace Game::Tools {

// A development aid, in development builds only: a key swaps between playing the hero and flying the camera
// manager's debug camera through the city. While the debug camera flies the hero is put away, so the keys move
// only the camera; the hero comes back where he stood, followed by the camera mode he had.
class FreeFlyToggle : public engine::Component {
public:
    engine::KeyCode ToggleKey = engine::KeyCode::F;

    void Update() override;

    static void Declare(engine::Declaration<FreeFlyToggle>& d);

private:
    // The hero put away, and the camera mode he had, while flying.
    engine::Ref<engine::GameObject> hero;
    engine::Ref<Character::Modes::CameraMode> heroMode;
};

} // namespace Game::Tools
