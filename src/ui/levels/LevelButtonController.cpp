/*
 * Fills one level button from its LevelInfo and passes its click on to the callback given to Init.
 * Until Init has stored a callback, SelectLevel does nothing.
 */
#include "src/ui/levels/LevelButtonController.h"

#include "src/ui/levels/WinnerStarsController.h"

#include "engine/core/TypeOf.h"

#include <string>

namespace Game::UI {

void LevelButtonController::Init(LevelSelected onSelected, const LevelInfo& levelInfo, int levelNumber)
{
    levelSelected = std::move(onSelected);
    info = levelInfo;
    level = levelNumber;
    if (LevelText)
        LevelText->SetText(std::to_string(level));
    // A locked level shows no stars whatever its record says: StarsCount 2 with IsAvailable false
    // passes 0.
    ShowFirstStars(Stars, info.IsAvailable ? info.StarsCount : 0);
    if (Button)
        Button->SetInteractable(info.IsAvailable);
}

void LevelButtonController::SelectLevel()
{
    if (levelSelected)
        levelSelected(level);
}

void LevelButtonController::Declare(engine::Declaration<LevelButtonController>& d)
{
    d.Field("Stars", &LevelButtonController::Stars)
        .Field("LevelText", &LevelButtonController::LevelText)
        .Field("Button", &LevelButtonController::Button)
        .Operation("SelectLevel", &LevelButtonController::SelectLevel);
}

ENGINE_REGISTER_TYPE(LevelButtonController);

} // namespace Game::UI
