#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeOf.h"

namespace engine::ui {

// Fades and locks a whole subtree: alpha multiplies down the tree with the groups above, and a group that is
// not interactable or does not block raycasts switches that off for everything below it.
class CanvasGroup final : public Component {
public:
    static void Declare(Declaration<CanvasGroup>& d);

    float Alpha() const { return alpha; }
    void SetAlpha(float value);
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    bool BlocksRaycasts() const { return blocksRaycasts; }
    void SetBlocksRaycasts(bool value);

    // The canvases' list of graphics hears of it.
    void OnEnable() override;
    void OnDisable() override;

    // What the enabled groups on `object` and above it allow together.
    static float InheritedAlpha(const GameObject& object);
    static bool AllowsInteraction(const GameObject& object);
    static bool AllowsRaycasts(const GameObject& object);

private:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

} // namespace engine::ui
