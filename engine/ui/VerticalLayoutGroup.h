#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeOf.h"

namespace engine::ui {

// Stacks the active children of its element from the top down, in child order, each `spacing` below the one
// above it: a child keeps its size and its horizontal place, and its top follows the ones before it (children
// anchored and pivoted at their top). Laid out after the frame's updates, so what they placed is restacked.
class VerticalLayoutGroup final : public Component {
public:
    static void Declare(Declaration<VerticalLayoutGroup>& d);

    float Spacing() const { return spacing; }
    void SetSpacing(float value) { spacing = value; }

    void LateUpdate() override;

private:
    float spacing = 0.0f;
};

} // namespace engine::ui
