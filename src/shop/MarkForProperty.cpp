/*
 * Handles a tap on a property's map mark. Start takes the animator, network check and container
 * from the two linked panels; MarckOnClick stops when offline, opens the panel if no property is
 * shown yet, then hands the container this mark and its item.
 */
#include "src/shop/MarkForProperty.h"

#include "engine/core/Log.h"
#include "src/core/GameManager.h"

namespace Game {

void MarkForProperty::Start()
{
    MarkForMiniMap::Start();
    if (engine::GameObject* panel = PropertyPanel.Get()) {
        PropertyPanelAnimator = panel->GetComponent<engine::Animator>();
        CheckInternet = panel->GetComponent<Game::CheckInternet>();
    }
    if (engine::GameObject* panel = InteracitvePanel.Get())
        Container = panel->GetComponent<InteractivePanelContainer>();
}

void MarkForProperty::DrawIcon()
{
    MarkForMiniMap::DrawIcon();
    MakeIconClickable();
}

bool MarkForProperty::ConnectInternet()
{
    if (!Game::CheckInternet::CheckInternetConnection())
        return false;
    // The panel is optional: the tap is refused offline even with none to show.
    if (Game::CheckInternet* check = CheckInternet.Get())
        if (engine::GameObject* panel = check->InternetConnectionPanel.Get())
            panel->SetActive(true);
    return true;
}

void MarkForProperty::MarckOnClick()
{
    if (ConnectInternet())
        return;
    if (Managers::GameManager::ShowDebugs)
        engine::Log::Info("MarkForProperty");
    InteractivePanelContainer* container = Container.Get();
    if (!container)
        return;
    // While CurrentProperty is set, a tap only swaps the property; SetValues comes last because it
    // fills the field tested here.
    if (!container->CurrentProperty) {
        if (engine::Animator* animator = PropertyPanelAnimator.Get())
            animator->SetBool("OpenPanelState", true);
        container->gameObject().SetActive(true);
    }
    container->SetValues(GameItemProperty.Get(), &gameObject());
}

void MarkForProperty::Declare(engine::Declaration<MarkForProperty>& d)
{
    d.Inherit<MapStuff::MarkForMiniMap>()
        .Field("GameItemProperty", &MarkForProperty::GameItemProperty)
        .Field("PropertyPanel", &MarkForProperty::PropertyPanel)
        .Field("InteracitvePanel", &MarkForProperty::InteracitvePanel);
}

ENGINE_REGISTER_TYPE(Game::MarkForProperty);

} // namespace Game
