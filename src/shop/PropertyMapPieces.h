#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeOf.h"
#include "src/progress/GameItem.h"

namespace Game {

// A buyable property (a house, a business) that pays a timed income.
class GameItemProperty : public GameItem {
public:
    static void Declare(engine::Declaration<GameItemProperty>& d) { d.Inherit<GameItem>(); }
};

// The property panel: shows one property's mark and item; opened from the property's map mark.
class InteractivePanelContainer : public engine::Component {
public:
    // The map mark shown; none until the panel first shows a property.
    engine::Ref<engine::GameObject> CurrentProperty;
    engine::Ref<GameItemProperty> lastProperty;

    // Shows the property of the mark.
    void SetValues(GameItemProperty* property, engine::GameObject* mark);

    static void Declare(engine::Declaration<InteractivePanelContainer>& d);
};

// The network check of the property panel: what is shown with and without a connection.
class CheckInternet : public engine::Component {
public:
    engine::Ref<engine::GameObject> Another;
    engine::Ref<engine::GameObject> Propertys;
    engine::Ref<engine::GameObject> InternetConnectionPanel;

    // True when the network is NOT reachable.
    static bool CheckInternetConnection();
    // Reachable: the properties show; otherwise the other panel and the no-connection panel do.
    void ConnectInternet();

    static void Declare(engine::Declaration<CheckInternet>& d);
};

} // namespace Game
