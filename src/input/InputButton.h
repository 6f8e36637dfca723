#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeOf.h"
#include "engine/ui/Button.h"

#include <string>

namespace Game::GlobalComponent {

// Clicks the on-screen button on its object in the frame the named virtual button goes down, exactly as a
// tap would; holding the virtual button does not click again.
class InputButton final : public engine::Component {
public:
    static void Declare(engine::Declaration<InputButton>& d);

    std::string InputButtonName;

    void Update() override;

private:
    engine::Ref<engine::ui::Button> button;
};

} // namespace Game::GlobalComponent
