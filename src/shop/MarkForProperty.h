#pragma once

#include "engine/animation/Animator.h"
#include "src/map/MarkForMiniMap.h"
#include "src/shop/PropertyMapPieces.h"

namespace Game {

// A property's mark on the map: a tap on it opens the property panel with that property, once the device
// is online.
class MarkForProperty : public MapStuff::MarkForMiniMap {
public:
    engine::Ref<Game::GameItemProperty> GameItemProperty;
    engine::Ref<engine::GameObject> PropertyPanel;
    engine::Ref<engine::GameObject> InteracitvePanel;
    engine::Ref<engine::Animator> PropertyPanelAnimator;
    engine::Ref<Game::CheckInternet> CheckInternet;
    engine::Ref<InteractivePanelContainer> Container;

    // True when the device is offline, after showing the no-connection panel.
    bool ConnectInternet();

    void DrawIcon() override;
    void MarckOnClick() override;
    void Start() override;

    static void Declare(engine::Declaration<MarkForProperty>& d);
};

} // namespace Game
