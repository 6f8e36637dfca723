#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeOf.h"
#include "engine/ui/PointerHandlers.h"

namespace Game::GlobalComponent {

class ControlButtonManager;

// A panel button that holds its manager's axis at `PressedValue` while pressed and sets `ReleasedValue` when
// let go (a pedal). Wired calls take no arguments, so the value lives here.
class ControlAxisButton final : public engine::Component,
                                public engine::ui::IPointerDownHandler,
                                public engine::ui::IPointerUpHandler {
public:
    static void Declare(engine::Declaration<ControlAxisButton>& d);

    engine::Ref<ControlButtonManager> Manager;
    float PressedValue = 1.0f;
    float ReleasedValue = 0.0f;

    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;
};

} // namespace Game::GlobalComponent
