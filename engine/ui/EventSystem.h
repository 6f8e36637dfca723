#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeOf.h"
#include "engine/ui/PointerEventData.h"

#include <map>
#include <vector>

namespace engine::ui {

// Turns raw touches and the left mouse button into pointer events on interface elements. Each finger is a
// pointer of its own (id = finger id); the mouse is one more (id -1), left out while fingers are on the
// screen so that touches that the platform also reports as mouse events count once.
//
// It runs first in Update (declared order -1000), so widgets see this frame's events before their own
// Update. Per pointer and frame: press (down, then enter for a finger), release (up, click when released
// over the pressed element, end of drag, exit for a finger), or else hover changes (enter, exit) and the
// drag (begins once the pointer has moved `pixelDragThreshold` pixels from the press, then one drag event
// per frame in which it moves).
class EventSystem final : public Component {
public:
    static void Declare(Declaration<EventSystem>& d);
    // The last enabled event system; null when none.
    static EventSystem* Current();

    int PixelDragThreshold() const { return pixelDragThreshold; }
    void SetPixelDragThreshold(int pixels) { pixelDragThreshold = pixels; }

    // The tracked state of a pointer; null when it is not down (fingers) or not yet seen (mouse). Valid until
    // the pointer is released.
    const PointerEventData* GetPointer(int pointerId) const;
    // Whether that pointer is over an element that raycasts hit.
    bool IsPointerOverGameObject(int pointerId = PointerEventData::MousePointerId) const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct PointerState {
        PointerEventData data;
        std::vector<Ref<GameObject>> hovered; // the entered object and its parents, deepest first
    };
    struct Sample {
        int id;
        Vector2 position;
        bool pressed;
        bool released;
    };

    void Process(const Sample& sample);
    void Press(PointerState& state, GameObject* hit);
    void Release(PointerState& state, GameObject* hit);
    void Drag(PointerState& state);
    void Hover(PointerState& state, GameObject* entered);
    void ReleaseLostFingers(const std::vector<int>& seen);

    int pixelDragThreshold = 10;
    std::map<int, PointerState> pointers;
};

} // namespace engine::ui
