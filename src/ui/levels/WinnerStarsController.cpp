/*
 * Switches a row of star objects on or off by a count, both for the win panel and for the level
 * buttons.
 */
#include "src/ui/levels/WinnerStarsController.h"

#include "engine/core/TypeOf.h"

namespace Game::UI {

void ShowFirstStars(const std::vector<engine::Ref<engine::GameObject>>& stars, int count)
{
    // With three stars and a count of 2, indexes 0 and 1 show and 2 hides. An empty entry is
    // skipped but keeps its place.
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (stars[i])
            stars[i]->SetActive(static_cast<int>(i) < count);
}

void WinnerStarsController::SetStarts(int starsCount) { ShowFirstStars(Stars, starsCount); }

void WinnerStarsController::Declare(engine::Declaration<WinnerStarsController>& d)
{
    d.Field("Stars", &WinnerStarsController::Stars);
}

ENGINE_REGISTER_TYPE(WinnerStarsController);

} // namespace Game::UI
