#pragma once

#include "src/core/Constants.h"
#include "src/ui/AsyncSceneLoader.h"

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace Game::UI {

// Moves to one of the named scenes after a delay of game time: through the loading screen when it has one,
// else at once, first leaving the menu state for the menu to open on.
class LoadSceneController final : public engine::Component {
public:
    Constants::Scenes SceneToLoad = Constants::Scenes::Menu;
    Constants::MenuState MenuState = Constants::MenuState::None;
    engine::Ref<AsyncSceneLoader> Loader;
    float Delay = 0.0f;

    // Schedules the load `Delay` seconds from now.
    void Load();

    static void Declare(engine::Declaration<LoadSceneController>& d);

private:
    engine::Routine LoadLater();
};

} // namespace Game::UI
