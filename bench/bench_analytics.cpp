// A labelled analytics event from the raise to its line flushed into the record on the local disk: the table
// look-up, the event's text, the cleaning of its parts and the line written, as the game raises them.
#include "bench/TempProfile.h"

#include "src/core/privacy/PrivacyPolicyManager.h"
#include "src/services/analytics/AnalyticsEventHelper.h"
#include "src/services/analytics/AnalyticsManager.h"
#include "src/services/analytics/AnalyticsServiceAdapter.h"
#include "src/services/analytics/LocalAnalyticsRecord.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace Game::Analytics;

void BM_LabelledEvent(benchmark::State& state)
{
    bench::TempProfile profile;
    profile.Store().SetInt(Velmor::Top::Common::PrivacyPolicy::PrivacyPolicyManager::DefaultAcceptedKey, 1);
    engine::Runtime runtime;
    engine::GameObject* object = engine::GameObject::Create("Analytics");
    object->SetActive(false);
    auto* adapter = object->AddComponent<AnalyticsServiceAdapter>();
    adapter->UseService(std::make_unique<LocalAnalyticsRecord>(profile.Directory() / "analytics.jsonl",
                                                               profile.Directory() / "remote-settings.json"));
    AnalyticsEvent entry;
    entry.ActionType = AnalyticEventActionType::AS;
    entry.EventLabel = EventsLabels::Weapon;
    entry.ValueName = "Weapon";
    entry.Value = "Open";
    object->AddComponent<AnalyticsEventHelper>()->Events = {entry};
    object->AddComponent<AnalyticsManager>();
    object->SetActive(true);
    runtime.Step(1.0f / 60.0f);

    for (auto _ : state)
        AnalyticsEventHelper::SendAnalyticsEvent(EventsLabels::Weapon, "Bat");
}
BENCHMARK(BM_LabelledEvent)->Unit(benchmark::kMicrosecond);

} // namespace
