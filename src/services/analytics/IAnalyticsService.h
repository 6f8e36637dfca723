#pragma once

#include "src/services/analytics/AdaptableParameter.h"

#include "engine/core/EnumNames.h"

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Game::Analytics {

// How a fetch of the remote settings ended, as a task, and what the service knows of its last fetch.
ENGINE_ENUM(FetchTaskOutcome, Canceled, Faulted, Completed);
ENGINE_ENUM(LastFetchStatus, Pending, Failure, Success);
ENGINE_ENUM(FetchFailureReason, Unknown, Throttled, Error);

struct FetchInfo {
    LastFetchStatus status = LastFetchStatus::Pending;
    FetchFailureReason reason = FetchFailureReason::Unknown;
    std::chrono::system_clock::time_point fetchTime;
    std::chrono::system_clock::time_point throttledEndTime;
    std::string failure; // why a fetch failed, in the service's words; empty when it did not
};

// What the game asks of an analytics and remote-settings service: events with and without parameters, a user
// property and the user id, collection on or off, remote defaults, a fetch and a boolean read by key. Events
// and settings are called on the main thread; a fetch's completion may run on another thread, as may the
// fetch-status reads it makes.
class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;

    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void SetUserId(const std::string& id) = 0;
    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogEvent(const std::string& name, const std::vector<ServiceParameter>& parameters) = 0;

    virtual void SetDefaults(const std::map<std::string, bool>& defaults) = 0;
    // Starts a fetch of the remote values; `completion` hears how the task ended.
    virtual void FetchAsync(std::chrono::seconds cacheExpiration, std::function<void(FetchTaskOutcome)> completion) = 0;
    virtual FetchInfo Info() = 0;
    // Makes the last fetched values the ones read.
    virtual void ActivateFetched() = 0;
    // The active value of the key, else its default, else false.
    virtual bool GetBoolean(const std::string& key) = 0;
};

} // namespace Game::Analytics
