/*
 * Gives the pixel rectangle a mask clips to, taken from its element's settled layout.
 */
#include "engine/ui/RectMask.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <limits>

namespace engine::ui {

Rect RectMask::ScreenClip() const
{
    if (const RectTransform* rect = GetComponent<RectTransform>()) {
        rect->UpdateLayout();
        return rect->ScreenRect();
    }
    // A quarter of the largest float keeps both 2 * far and -far + 2 * far finite.
    constexpr float far = std::numeric_limits<float>::max() / 4.0f;
    return Rect(-far, -far, 2.0f * far, 2.0f * far);
}

ENGINE_REGISTER_TYPE(RectMask);

} // namespace engine::ui
