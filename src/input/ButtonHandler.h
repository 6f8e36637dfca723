#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeOf.h"
#include "engine/ui/PointerHandlers.h"

#include <string>

namespace Game::GlobalComponent {

// An on-screen button that holds the named virtual button while a finger is on it (the kick button).
class ButtonHandler final : public engine::Component,
                            public engine::ui::IPointerDownHandler,
                            public engine::ui::IPointerUpHandler {
public:
    static void Declare(engine::Declaration<ButtonHandler>& d);

    std::string Name;

    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;
    // A button hidden under the finger lets go of its virtual button.
    void OnDisable() override;

private:
    void Release();

    bool pressed = false;
};

} // namespace Game::GlobalComponent
