#pragma once

#include "src/core/Constants.h"
#include "src/ui/levels/LevelButtonController.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace Game::UI {

class MenuPanelManager;

// The level list: one button per level, made from a template as the list wakes; a pick shows the loading
// panel and goes to the city to play that level.
class LevelSelectManager final : public engine::Component {
public:
    // How long the loading panel shows before the load begins.
    static constexpr float LoadDelay = 0.5f;

    engine::Ref<Game::UI::MenuPanelManager> MenuPanelManager;
    engine::Ref<engine::Animator> LoadingPanel;
    engine::Ref<LevelButtonController> LevelButtonPrefab;
    int LevelsCount = 1;
    Constants::Scenes SceneToLoad = Constants::Scenes::Game;

    void Awake() override;
    // Makes `level` the current one and loads the scene; a scene that cannot load leaves the list open.
    void SelectLevel(int level);

    static void Declare(engine::Declaration<LevelSelectManager>& d);

private:
    engine::Routine Load();
};

} // namespace Game::UI
