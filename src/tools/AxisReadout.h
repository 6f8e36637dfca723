#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

#include <string>

namespace Game::Tools {

// Shows the named move axes as the game reads them, so that the on-screen stick and the keys can be checked
// side by side in the game's window.
class AxisReadout : public engine::Component {
public:
    engine::Ref<engine::ui::Text> Target;

    void Update() override;

    // "Horizontal 0.00  Vertical 0.00"
    static std::string Describe(float horizontal, float vertical);

    static void Declare(engine::Declaration<AxisReadout>& d);
};

} // namespace Game::Tools
