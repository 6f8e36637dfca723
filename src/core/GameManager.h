#pragma once

#include "engine/core/GameObject.h"
#include "src/core/ControlsType.h"

#include <vector>

namespace Game::Managers {

// Game-wide switches placed in the scene.
class GameManager : public engine::Component {
public:
    // Master switch of debug log output; nothing in the game turns it on.
    static inline bool ShowDebugs = false;

    bool IsTransformersGame = false;
    std::vector<GlobalComponent::ControlsType> TransformationTypes;

    // The registered instance; when none is, the first active one in the loaded scenes (or none).
    static GameManager* Instance();

    void Awake() override;

    static void Declare(engine::Declaration<GameManager>& d);

private:
    static inline engine::Ref<GameManager> instance;
};

} // namespace Game::Managers
