#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace Game::UI {

// Shows and hides an interface panel through its group: hidden panels are transparent and take no input,
// but keep their layout and stay active.
class UIHiderComponent : public engine::Component {
public:
    engine::Ref<engine::ui::CanvasGroup> m_CanvasGroup;

    // Opacity 1 and interactive when true, opacity 0 and not interactive when false.
    void SetVisible(bool value);

    static void Declare(engine::Declaration<UIHiderComponent>& d);
};

} // namespace Game::UI
