/*
 * Lets an object raise an analytics label when it is enabled or clicked, each behind its own flag.
 * The value sent and any limit on repeats come from the label's entry in the event table.
 */
#include "src/services/analytics/AnalyticsEventPerformer.h"

#include "src/services/analytics/AnalyticsEventHelper.h"

#include "engine/core/TypeInfo.h"

namespace Game::Analytics {

void AnalyticsEventPerformer::OnEnable()
{
    // Every enabling raises the label again, so an object that is shown often relies on a once
    // rule in the table to be counted once.
    if (SendEventOnEnable)
        AnalyticsEventHelper::SendAnalyticsEvent(Label);
}

void AnalyticsEventPerformer::OnPointerClick(engine::ui::PointerEventData&)
{
    if (SendEventOnClick)
        AnalyticsEventHelper::SendAnalyticsEvent(Label);
}

void AnalyticsEventPerformer::Declare(engine::Declaration<AnalyticsEventPerformer>& d)
{
    d.Field("ActionType", &AnalyticsEventPerformer::ActionType)
        .Field("Label", &AnalyticsEventPerformer::Label)
        .Field("SendEventOnEnable", &AnalyticsEventPerformer::SendEventOnEnable)
        .Field("SendEventOnClick", &AnalyticsEventPerformer::SendEventOnClick);
}

} // namespace Game::Analytics

ENGINE_REGISTER_TYPE(Game::Analytics::AnalyticsEventPerformer);
