/*
 * Holds which property the panel shows and switches panels by network state. MarkForProperty calls
 * SetValues with the tapped mark and also uses CheckInternetConnection, whose true means offline.
 */
#include "src/shop/PropertyMapPieces.h"

#include "engine/platform/Network.h"

namespace Game {

void InteractivePanelContainer::SetValues(GameItemProperty* property, engine::GameObject* mark)
{
    lastProperty = property;
    CurrentProperty = mark;
}

void InteractivePanelContainer::Declare(engine::Declaration<InteractivePanelContainer>& d)
{
    // lastProperty is not declared; SetValues fills it at run time.
    d.Field("CurrentProperty", &InteractivePanelContainer::CurrentProperty);
}

bool CheckInternet::CheckInternetConnection() { return !engine::Network::Reachable(); }

void CheckInternet::ConnectInternet()
{
    // Negated because CheckInternetConnection is true when offline.
    const bool reachable = !CheckInternetConnection();
    if (engine::GameObject* other = Another.Get())
        other->SetActive(!reachable);
    if (engine::GameObject* properties = Propertys.Get())
        properties->SetActive(reachable);
    // When the network is reachable this panel is left as it is, not hidden.
    if (engine::GameObject* panel = InternetConnectionPanel.Get(); panel && !reachable)
        panel->SetActive(true);
}

void CheckInternet::Declare(engine::Declaration<CheckInternet>& d)
{
    d.Field("Another", &CheckInternet::Another)
        .Field("Propertys", &CheckInternet::Propertys)
        .Field("InternetConnectionPanel", &CheckInternet::InternetConnectionPanel);
}

ENGINE_REGISTER_TYPE(Game::GameItemProperty);
ENGINE_REGISTER_TYPE(Game::InteractivePanelContainer);
ENGINE_REGISTER_TYPE(Game::CheckInternet);

} // namespace Game
