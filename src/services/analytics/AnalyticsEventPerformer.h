#pragma once

#include "src/services/analytics/AnalyticsTypes.h"

#include "engine/core/GameObject.h"
#include "engine/ui/PointerHandlers.h"

namespace Game::Analytics {

// Raises its label, with no value, when its object is enabled and when it is clicked, as asked.
class AnalyticsEventPerformer final : public engine::Component, public engine::ui::IPointerClickHandler {
public:
    AnalyticEventActionType ActionType = AnalyticEventActionType::UN; // set by the shop; raising does not read it
    EventsLabels Label = EventsLabels::Disabled;
    bool SendEventOnEnable = false;
    bool SendEventOnClick = false;

    void OnEnable() override;
    void OnPointerClick(engine::ui::PointerEventData& eventData) override;

    static void Declare(engine::Declaration<AnalyticsEventPerformer>& d);
};

} // namespace Game::Analytics
