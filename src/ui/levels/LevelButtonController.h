#pragma once

#include "src/ui/levels/LevelsProfile.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <functional>
#include <vector>

namespace Game::UI {

// One level's button in the level list: its number, its stars, and a click that picks it.
class LevelButtonController final : public engine::Component {
public:
    using LevelSelected = std::function<void(int level)>;

    std::vector<engine::Ref<engine::GameObject>> Stars;
    engine::Ref<engine::ui::Text> LevelText;
    engine::Ref<engine::ui::Button> Button;

    // An available level shows its stars (at most as many as there are); an unavailable one cannot be pressed.
    void Init(LevelSelected onSelected, const LevelInfo& info, int level);
    // The button's click: the level is picked.
    void SelectLevel();

    int Level() const { return level; }
    const LevelInfo& Info() const { return info; }

    static void Declare(engine::Declaration<LevelButtonController>& d);

private:
    LevelSelected levelSelected;
    int level = 0;
    LevelInfo info;
};

} // namespace Game::UI
