#pragma once

#include "src/core/PerRun.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

#include <vector>

namespace Game::UI {

// Lets the back key (Escape) press the button it sits on, when that button is the one enabled last: the back
// key answers the panel opened last.
class BackButton final : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The buttons in the order their back buttons were enabled; the last one answers the back key.
    static const std::vector<engine::ui::Button*>& Buttons() { return s_Buttons.Get(); }

    static void Declare(engine::Declaration<BackButton>&) {}

private:
    engine::ui::Button* button = nullptr;
    // Kept across scene loads; a button leaves it when it is disabled.
    static inline PerRun<std::vector<engine::ui::Button*>> s_Buttons{{}};
    // The frame whose back key was answered: a press that opens a panel must not press that panel's own
    // back button in the same frame.
    static inline PerRun<int> s_AnsweredFrame{-1};
};

} // namespace Game::UI
