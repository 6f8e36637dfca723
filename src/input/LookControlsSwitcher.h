#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeOf.h"
#include "engine/ui/PointerHandlers.h"

#include <string>
#include <vector>

namespace Game::GlobalComponent {

class JoyPad;
class TouchPad;

// The fire-and-aim control: while held, the aim pad replaces the look pad and the buttons in `InputButtons`
// are held. The look pad always leaves the registry before the aim pad joins it (and the other way round), so
// the two may use the same axis names.
class LookControlsSwitcher final : public engine::Component,
                                   public engine::ui::IPointerDownHandler,
                                   public engine::ui::IPointerUpHandler {
public:
    static void Declare(engine::Declaration<LookControlsSwitcher>& d);

    // The look pad; when not set, the first one under the parent object.
    engine::Ref<Game::GlobalComponent::TouchPad> TouchPad;
    // The aim pad; when not set, the one on this object.
    engine::Ref<Game::GlobalComponent::JoyPad> JoyPad;
    std::vector<std::string> InputButtons{"Aim", "Fire"};

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationFocus(bool focused) override;

    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;

private:
    void ShowLookPad();
    void SetButtons(bool pressed) const;
};

} // namespace Game::GlobalComponent
