#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/TypeOf.h"
#include "engine/ui/PointerHandlers.h"

#include <optional>
#include <vector>

namespace Game::GlobalComponent::Training {

// An overlay of the training screens (a dimming mask around a highlighted control) that lets taps through:
// each pointer event that hits it is handed on to the interface elements under the same point, leaving the
// overlay out. A press or drag under way when the overlay goes is finished on the elements that got it, so
// none of them stays pressed or dragging.
class ClickableReverse final : public engine::Component,
                               public engine::ui::IPointerDownHandler,
                               public engine::ui::IPointerUpHandler,
                               public engine::ui::IPointerClickHandler,
                               public engine::ui::IPointerExitHandler,
                               public engine::ui::IDragHandler,
                               public engine::ui::IEndDragHandler {
public:
    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;
    void OnPointerClick(engine::ui::PointerEventData& eventData) override;
    void OnPointerExit(engine::ui::PointerEventData& eventData) override;
    void OnDrag(engine::ui::PointerEventData& eventData) override;
    void OnEndDrag(engine::ui::PointerEventData& eventData) override;
    void OnDisable() override;

    bool PressPending() const { return downEventData.has_value(); }
    bool DragPending() const { return dragEventData.has_value(); }

    static void Declare(engine::Declaration<ClickableReverse>& d);

private:
    using Received = std::vector<engine::Ref<engine::Component>>;

    // Calls `call` on every live component implementing I of each element under the event's point but the
    // overlay's own object; each one reached goes into `received` when given.
    template <typename I, typename F>
    void HandOn(const engine::ui::PointerEventData& eventData, F&& call, Received* received);
    // Gives each remembered component that implements I the remembered event, then forgets both.
    template <typename I, typename F>
    static void Finish(Received& received, std::optional<engine::ui::PointerEventData>& eventData, F&& call);
    void ReleasePressed();
    void EndDrag();

    Received downPressedComponents;
    std::optional<engine::ui::PointerEventData> downEventData;
    Received dragedComponents;
    std::optional<engine::ui::PointerEventData> dragEventData;
};

} // namespace Game::GlobalComponent::Training
