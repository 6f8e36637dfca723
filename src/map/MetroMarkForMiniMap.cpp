/*
 * Turns taps on station marks into a choice of destination and colours the marks to match. A tap
 * reaches MarckOnClick, which changes the terminus in MetroManager and then has the open
 * MetroPanel recolour the stations from the manager's state. The marks keep no selection of their
 * own, so a change of the terminus shows only after CheckSelected runs.
 */
#include "src/map/MetroMarkForMiniMap.h"

#include "src/map/Metro.h"
#include "src/map/MetroManager.h"

namespace Game::MapStuff {

void MetroMarkForMiniMap::TintIcon(const engine::Color& color)
{
    // Before the icon is drawn there is nothing to tint, and the colour is dropped, not kept for
    // later.
    if (engine::SpriteRenderer* icon = drawedIconSprite.Get())
        icon->SetColor(color);
}

void MetroMarkForMiniMap::Select() { TintIcon({0.0f, 1.0f, 0.0f, 1.0f}); }

// The standard yellow and red added, as the metro's current station has always been shown.
void MetroMarkForMiniMap::SetCurrent() { TintIcon(engine::Color(1.0f, 0.92f, 0.016f, 1.0f) + engine::Color(1.0f, 0.0f, 0.0f, 1.0f)); }

void MetroMarkForMiniMap::DisableSelected() { TintIcon(engine::Color::White()); }

void MetroMarkForMiniMap::SetMetroSprite(const std::string& sprite)
{
    if (engine::SpriteRenderer* icon = drawedIconSprite.Get())
        icon->SetSprite(sprite);
}

void MetroMarkForMiniMap::SetNormalSprite()
{
    SetMetroSprite(IconImage);
    if (engine::GameObject* icon = drawedIcon.Get())
        icon->transform().SetLocalScale(engine::Vector3::One() * IconScale);
    TintIcon(engine::Color::White());
}

void MetroMarkForMiniMap::DrawIcon()
{
    // The base draws first, because the box and button go round the icon it makes.
    MarkForMiniMap::DrawIcon();
    MakeIconClickable();
}

void MetroMarkForMiniMap::MarckOnClick()
{
    if (!MetroManager::InstanceExists() || !MetroManager::Instance().InMetro)
        return;
    MetroManager& metro = MetroManager::Instance();
    // The test of MainMetro keeps a mark without a station from matching an empty terminus, as two
    // null pointers would compare equal.
    if (MainMetro && metro.TerminusMetro.Get() == MainMetro.Get())
        metro.TakeTheSubway();
    else
        metro.SetTerminus(MainMetro.Get());
    if (MetroPanel* panel = MetroPanel::Instance())
        panel->CheckSelected();
}

void MetroMarkForMiniMap::Declare(engine::Declaration<MetroMarkForMiniMap>& d)
{
    d.Inherit<MarkForMiniMap>().Field("MainMetro", &MetroMarkForMiniMap::MainMetro);
}

void MetroPanel::OnDisable()
{
    // A panel that closes after another has opened leaves the newer one registered.
    if (instance.Get() == this)
        instance = nullptr;
}

void MetroPanel::CheckSelected()
{
    if (!MetroManager::InstanceExists() || !IsActiveAndEnabled())
        return;
    const MetroManager& metro = MetroManager::Instance();
    for (const engine::Ref<Metro>& station : metro.Metros) {
        MetroMarkForMiniMap* mark = station ? station->MetroMark.Get() : nullptr;
        if (!mark)
            continue;
        // The current station is tested first, so it keeps its own colour even when it is also the
        // terminus.
        if (station.Get() == metro.CurrentMetro.Get())
            mark->SetCurrent();
        else if (station.Get() == metro.TerminusMetro.Get())
            mark->Select();
        else
            mark->DisableSelected();
    }
}

ENGINE_REGISTER_TYPE(Game::MapStuff::MetroMarkForMiniMap);
ENGINE_REGISTER_TYPE(Game::MapStuff::MetroPanel);

} // namespace Game::MapStuff
