#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeOf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

namespace Game::MapStuff {

class MiniMap;

// Over the full map: a tap (a press let go without a drag) places or removes the user mark where it landed,
// and every release clicks the mark under the finger.
class TouchPadForUserMark : public engine::Component,
                            public engine::ui::IPointerDownHandler,
                            public engine::ui::IDragHandler,
                            public engine::ui::IPointerUpHandler {
public:
    engine::Ref<engine::ui::RectTransform> MainRect;
    engine::Ref<MiniMap> miniMap;
    // The interface's reference size: the rectangle's size is in its units.
    engine::Vector2 resolutionIdeal{1920.0f, 1080.0f};
    bool isDrag = false;

    // The world offset from the map camera of a pointer at `pointer` (screen pixels), for a map camera of
    // half-height `cameraSize` shown over a rectangle `rectSize` (reference units) centred at `rectCentre`
    // (screen pixels) on a screen of `screenSize` pixels.
    static engine::Vector3 PointerOffset(const engine::Vector2& pointer, const engine::Vector2& rectCentre,
                                         const engine::Vector2& rectSize, const engine::Vector2& screenSize,
                                         const engine::Vector2& reference, float cameraSize);

    void Start() override;
    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnDrag(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;

    static void Declare(engine::Declaration<TouchPadForUserMark>& d);

private:
    engine::Vector3 OffsetOf(const engine::Vector2& pointer) const;
};

} // namespace Game::MapStuff
