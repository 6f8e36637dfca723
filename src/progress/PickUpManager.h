#pragma once

#include "engine/core/GameObject.h"
#include "src/progress/GameItem.h"

namespace Game {

// The game scene's pickups; for now the consumables the hero's damage reads: the health kit and body armour.
class PickUpManager : public engine::Component {
public:
    engine::Ref<GameItem> HealthKitGameItem;
    engine::Ref<GameItem> BodyArmorGameItem;

    // The registered manager; throws "PickUpManager is not initialized" when there is none.
    static PickUpManager& Instance();
    static bool InstanceExists() { return static_cast<bool>(instance); }

    void Awake() override;

    static void Declare(engine::Declaration<PickUpManager>& d);

private:
    static inline engine::Ref<PickUpManager> instance;
};

} // namespace Game
