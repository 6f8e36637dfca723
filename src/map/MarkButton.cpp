/*
 * Passes a tap on an icon to the mark behind it; with no mark set the tap does nothing.
 */
#include "src/map/MarkButton.h"

#include "src/map/MarkForMiniMap.h"

namespace Game::MapStuff {

void MarkButton::OnMarkClick()
{
    if (MarkForMiniMap* clicked = mark.Get())
        clicked->MarckOnClick();
}

void MarkButton::Declare(engine::Declaration<MarkButton>& d) { d.Field("mark", &MarkButton::mark); }

ENGINE_REGISTER_TYPE(Game::MapStuff::MarkButton);

} // namespace Game::MapStuff
