/*
 * Passes the pointer events it receives on to the enabled handlers of other objects under the
 * pointer, found by a fresh raycast. Presses and drags also remember the components they reached
 * and the latest event data. Leaving, ending the drag or disabling the overlay then finishes the
 * gesture on those remembered components, without a raycast.
 */
#include "src/input/training/ClickableReverse.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>

namespace Game::GlobalComponent::Training {

using engine::ui::PointerEventData;

template <typename I, typename F>
void ClickableReverse::HandOn(const PointerEventData& eventData, F&& call, Received* received)
{
    for (const engine::ui::RaycastResult& hit : engine::ui::GraphicRaycaster::RaycastAll(eventData.position)) {
        engine::GameObject* object = hit.gameObject.Get();
        // Without this test the overlay could find itself under the pointer and call itself
        // without end.
        if (!object || object == &gameObject())
            continue;
        std::vector<engine::Component*> targets;
        // The targets are gathered first, so no handler runs while Components() is being walked.
        for (const auto& component : object->Components())
            if (component->IsActiveAndEnabled() && dynamic_cast<I*>(component.get()))
                targets.push_back(component.get());
        for (engine::Component* target : targets) {
            // Each handler gets its own copy, as each would from the event system.
            PointerEventData copy = eventData;
            call(*dynamic_cast<I*>(target), copy);
            // One entry per component, however many events of the gesture it got.
            if (received && std::none_of(received->begin(), received->end(),
                                         [&](const engine::Ref<engine::Component>& r) { return r.Get() == target; }))
                received->emplace_back(target);
        }
    }
}

template <typename I, typename F>
void ClickableReverse::Finish(Received& received, std::optional<PointerEventData>& eventData, F&& call)
{
    // Taken first: a handler may disable the overlay, which finishes again.
    Received reached = std::move(received);
    received.clear();
    std::optional<PointerEventData> data = std::move(eventData);
    // A moved-from optional still counts as filled; the reset is what makes a second Finish return
    // early.
    eventData.reset();
    if (!data)
        return;
    for (const auto& component : reached)
        if (I* handler = dynamic_cast<I*>(component.Get())) {
            PointerEventData copy = *data;
            call(*handler, copy);
        }
}

void ClickableReverse::OnPointerDown(PointerEventData& eventData)
{
    // Stored before handing on, so that a finish set off inside a handler has data to send.
    downEventData = eventData;
    HandOn<engine::ui::IPointerDownHandler>(
        eventData, [](engine::ui::IPointerDownHandler& h, PointerEventData& e) { h.OnPointerDown(e); },
        &downPressedComponents);
}

void ClickableReverse::OnPointerUp(PointerEventData& eventData)
{
    // The release goes to what lies under the pointer now; the press is over either way.
    downPressedComponents.clear();
    // With list and data gone, a later exit or disable sends no second OnPointerUp for this press.
    downEventData.reset();
    HandOn<engine::ui::IPointerUpHandler>(
        eventData, [](engine::ui::IPointerUpHandler& h, PointerEventData& e) { h.OnPointerUp(e); }, nullptr);
}

void ClickableReverse::OnPointerClick(PointerEventData& eventData)
{
    HandOn<engine::ui::IPointerClickHandler>(
        eventData, [](engine::ui::IPointerClickHandler& h, PointerEventData& e) { h.OnPointerClick(e); }, nullptr);
}

// The components that got the press are released wherever the pointer is now, with copies of the
// press's own event data.
void ClickableReverse::ReleasePressed()
{
    Finish<engine::ui::IPointerUpHandler>(downPressedComponents, downEventData,
                                          [](engine::ui::IPointerUpHandler& h, PointerEventData& e) { h.OnPointerUp(e); });
}

void ClickableReverse::EndDrag()
{
    Finish<engine::ui::IEndDragHandler>(dragedComponents, dragEventData,
                                        [](engine::ui::IEndDragHandler& h, PointerEventData& e) { h.OnEndDrag(e); });
}

void ClickableReverse::OnPointerExit(PointerEventData& /*eventData*/) { ReleasePressed(); }

// Each drag event searches afresh, so a drag passing from one handler to a second reaches both,
// and EndDrag later ends it once on each that also handles the end.
void ClickableReverse::OnDrag(PointerEventData& eventData)
{
    dragEventData = eventData;
    HandOn<engine::ui::IDragHandler>(
        eventData, [](engine::ui::IDragHandler& h, PointerEventData& e) { h.OnDrag(e); }, &dragedComponents);
}

void ClickableReverse::OnEndDrag(PointerEventData& /*eventData*/) { EndDrag(); }

// Open gestures end here, so that the handlers they reached are not left pressed or dragging.
void ClickableReverse::OnDisable()
{
    if (PressPending())
        ReleasePressed();
    if (DragPending())
        EndDrag();
}

void ClickableReverse::Declare(engine::Declaration<ClickableReverse>&) {}

} // namespace Game::GlobalComponent::Training

ENGINE_REGISTER_TYPE(Game::GlobalComponent::Training::ClickableReverse);
