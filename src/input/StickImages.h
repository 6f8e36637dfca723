#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/RectTransform.h"

namespace Game::GlobalComponent {

// The thumb and ring images of an on-screen stick and where the scene put them, so the stick can always be
// brought back to rest.
class StickImages {
public:
    // Takes the rect transforms of the two objects and their anchored positions as the rest positions.
    void Take(const engine::GameObject* thumbObject, const engine::GameObject* baseObject);
    bool Known() const { return thumb && base; }

    void ResetPositions() const;
    // Both images to a screen point.
    void MoveTo(const engine::Vector3& screenPoint) const;
    // The thumb to a screen point; the axes not used keep the ring's screen coordinate.
    void PlaceThumb(const engine::Vector3& screenPoint, bool useX, bool useY) const;
    // Thumb minus ring, in the images' local units.
    engine::Vector2 ThumbOffset() const;

    engine::ui::RectTransform* Thumb() const { return thumb.Get(); }
    engine::ui::RectTransform* Base() const { return base.Get(); }
    const engine::Vector2& ThumbStartPosition() const { return thumbStartPosition; }
    const engine::Vector2& BaseStartPosition() const { return baseStartPosition; }

    static void PlaceAt(engine::ui::RectTransform& rect, const engine::Vector3& screenPoint);
    static engine::Vector3 ScreenPosition(const engine::ui::RectTransform& rect);

private:
    engine::Ref<engine::ui::RectTransform> thumb;
    engine::Ref<engine::ui::RectTransform> base;
    engine::Vector2 thumbStartPosition;
    engine::Vector2 baseStartPosition;
};

} // namespace Game::GlobalComponent
