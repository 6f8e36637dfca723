#pragma once

#include "engine/core/GameObject.h"

namespace Game::UI {

// The danger overlay of the game screen: its panel is shown while the hero is somewhere that hurts (above
// the flight ceiling). It starts hidden.
class DangerIndicator : public engine::Component {
public:
    engine::Ref<engine::GameObject> Panel;

    // The overlay registered when it woke; none when the scene has none (not searched for: the hero asks
    // every physics step).
    static DangerIndicator* Instance() { return instance.Get(); }
    // Show or hide the panel; nothing without an overlay or when it already is so.
    static void Activate();
    static void Deactivate();
    bool IsActive() const { return active; }

    void Awake() override;

    static void Declare(engine::Declaration<DangerIndicator>& d);

private:
    void Show(bool shown);

    static inline engine::Ref<DangerIndicator> instance;
    bool active = false;
};

} // namespace Game::UI
