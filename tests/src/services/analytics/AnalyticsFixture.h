#pragma once

#include "src/services/analytics/AnalyticsManager.h"
#include "src/services/analytics/AnalyticsServiceAdapter.h"

#include "src/core/MainThreadExecuter.h"
#include "src/core/privacy/PrivacyPolicyManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

#include "support/TestProfile.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <thread>
#include <memory>
#include <string>
#include <vector>

namespace AnalyticsTesting {

using namespace Game::Analytics;

// A service that keeps what it was told; its fetch ends when the test says so, on a thread of its own.
class RecordingService final : public IAnalyticsService {
public:
    struct Event {
        std::string name;
        std::vector<ServiceParameter> parameters;
    };

    ~RecordingService() override { EndFetch(); }

    void SetAnalyticsCollectionEnabled(bool enabled) override { collecting = enabled; }
    void SetUserProperty(const std::string& name, const std::string& value) override { properties.push_back(name + "=" + value); }
    void SetUserId(const std::string& id) override { userId = id; }
    void LogEvent(const std::string& name) override { events.push_back({name, {}}); }
    void LogEvent(const std::string& name, const std::vector<ServiceParameter>& parameters) override
    {
        events.push_back({name, parameters});
    }
    void SetDefaults(const std::map<std::string, bool>& values) override { defaults = values; }
    void FetchAsync(std::chrono::seconds, std::function<void(FetchTaskOutcome)> done) override { completion = std::move(done); }
    FetchInfo Info() override { return info; }
    void ActivateFetched() override { activated = true; }
    bool GetBoolean(const std::string& key) override { return activated && remote.count(key) ? remote[key] : defaults[key]; }

    // Ends the fetch as `outcome`, its completion run on another thread, and waits for that thread.
    void EndFetch(FetchTaskOutcome outcome = FetchTaskOutcome::Canceled)
    {
        if (!completion)
            return;
        std::thread ending([&] { completion(outcome); });
        ending.join();
        completion = nullptr;
    }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const Event& e : events)
            names.push_back(e.name);
        return names;
    }

    bool collecting = false;
    std::vector<std::string> properties;
    std::string userId;
    std::vector<Event> events;
    std::map<std::string, bool> defaults;
    std::map<std::string, bool> remote;
    bool activated = false;
    FetchInfo info;
    std::function<void(FetchTaskOutcome)> completion;
};

// A run past the privacy gate, with the main-thread queue, and an analytics manager whose one adapter talks to a
// recording service: the manager's object as the game's template builds it, adapter first.
class AnalyticsTest : public ::testing::Test {
protected:
    AnalyticsTest()
    {
        Game::GlobalComponent::MainThreadExecuter::Create();
        AcceptPolicy();
    }

    static void AcceptPolicy()
    {
        using Velmor::Top::Common::PrivacyPolicy::PrivacyPolicyManager;
        PrivacyPolicyManager::PrivacyPolicyPrefs::SetBool(PrivacyPolicyManager::DefaultAcceptedKey, true);
    }

    // The manager's object with its adapter on the recording service; started by the next frame.
    AnalyticsManager* MakeManager()
    {
        engine::GameObject* object = engine::GameObject::Create("Analytics");
        object->SetActive(false);
        adapter = object->AddComponent<AnalyticsServiceAdapter>();
        auto recording = std::make_unique<RecordingService>();
        service = recording.get();
        adapter->UseService(std::move(recording));
        auto* manager = object->AddComponent<AnalyticsManager>();
        object->SetActive(true);
        return manager;
    }

    void Frame() { runtime.Step(0.02f); }

    TestProfile profile;
    engine::Runtime runtime;
    AnalyticsServiceAdapter* adapter = nullptr;
    RecordingService* service = nullptr;
};

} // namespace AnalyticsTesting
