#pragma once

#include "src/services/analytics/IAnalyticsService.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string_view>
#include <thread>

namespace Game::Analytics {

// The analytics service of the desktop game: a record on the local disk, one JSON line per event (its UTC time,
// the install id, the event's name and its parameters), each line flushed as it is written. At 1 MB the record
// moves to `<file>.1`, replacing the previous one, and starts afresh. A record that cannot be written says so
// once and drops the events from then on; the game goes on.
//
// The remote settings are an optional local file of booleans by key, `{"airport_download_allowed": true}`,
// read on a thread of its own when fetched. A missing file is a fetch that brings nothing, so the defaults
// stay; a file that does not read is a failed fetch, with its reason.
class LocalAnalyticsRecord final : public IAnalyticsService {
public:
    static constexpr std::uintmax_t RotationSize = 1024 * 1024;

    LocalAnalyticsRecord(std::filesystem::path recordFile, std::filesystem::path settingsFile);
    // Waits for a fetch still reading.
    ~LocalAnalyticsRecord() override;
    LocalAnalyticsRecord(const LocalAnalyticsRecord&) = delete;
    LocalAnalyticsRecord& operator=(const LocalAnalyticsRecord&) = delete;

    void SetAnalyticsCollectionEnabled(bool enabled) override { collecting = enabled; }
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void SetUserId(const std::string& id) override { userId = id; }
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const std::vector<ServiceParameter>& parameters) override;

    void SetDefaults(const std::map<std::string, bool>& values) override;
    void FetchAsync(std::chrono::seconds cacheExpiration, std::function<void(FetchTaskOutcome)> completion) override;
    FetchInfo Info() override;
    void ActivateFetched() override;
    bool GetBoolean(const std::string& key) override;

private:
    // Starts a line with its time and install id; the caller adds its members and ends it.
    std::string BeginLine() const;
    void Write(std::string& line);
    bool Open();
    void Rotate();
    void Fail(std::string_view what, const std::string& reason);
    FetchTaskOutcome ReadSettings();

    std::filesystem::path file;
    std::filesystem::path settings;
    std::FILE* out = nullptr;
    std::uintmax_t size = 0;
    bool collecting = true;
    bool failed = false;
    std::string userId;

    std::mutex remote; // guards what a fetch's thread reads and writes
    std::map<std::string, bool> defaults;
    std::map<std::string, bool> fetched;
    std::map<std::string, bool> active;
    FetchInfo info;
    std::thread fetch;
};

} // namespace Game::Analytics
