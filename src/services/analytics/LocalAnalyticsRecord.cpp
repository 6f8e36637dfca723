/*
 * Writes analytics events and user properties as JSON lines to a local file, and answers remote
 * settings from a second local file. A line is started by BeginLine, filled by its caller, and
 * closed and flushed by Write, which opens the file on demand and rotates it by size. Settings are
 * read on a separate thread and pass through three maps: defaults, fetched and active. The mutex
 * guards those maps and the fetch status, while the file side has no lock and relies on being
 * called from one thread.
 */
#include "src/services/analytics/LocalAnalyticsRecord.h"

#include "src/core/serialization/JsonWriter.h"

#include "engine/core/Data.h"
#include "engine/core/Log.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <ctime>
#include <system_error>

namespace Game::Analytics {

namespace {

using Serialization::JsonWriter;

// Appends UTC time with milliseconds as a quoted string, such as "2030-01-02T03:04:05.045Z". The
// date part takes 19 characters and the suffix 5, so the buffer holds both; n is where the suffix
// starts.
void AppendTime(std::string& line, std::chrono::system_clock::time_point when)
{
    const auto since = when.time_since_epoch();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(since).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(text + n, sizeof text - n, ".%03dZ", static_cast<int>(millis));
    JsonWriter::AppendString(line, text);
}

void AppendValue(std::string& line, const ServiceParameter::Value& value)
{
    if (const auto* text = std::get_if<std::string>(&value)) {
        JsonWriter::AppendString(line, *text);
        return;
    }
    // 32 characters hold any 64-bit integer (at most 20) and the shortest exact form of a double
    // (at most 24). Unlike printf, to_chars ignores the locale, so the decimal separator stays a
    // point as JSON needs.
    char number[32];
    std::to_chars_result written{};
    if (const auto* integer = std::get_if<std::int64_t>(&value)) {
        written = std::to_chars(number, number + sizeof number, *integer);
    } else {
        const double floating = std::get<double>(value);
        // JSON has no notation for infinity or NaN.
        if (!std::isfinite(floating)) {
            line += "null";
            return;
        }
        written = std::to_chars(number, number + sizeof number, floating);
    }
    line.append(number, written.ptr);
}

// Reads an object of booleans by key into `values`; what is wrong with the file, or empty.
std::string ReadBooleans(const std::filesystem::path& file, std::map<std::string, bool>& values)
{
    std::string failure;
    const std::optional<engine::DataDocument> document = engine::DataDocument::Load(file.string(), &failure);
    if (!document)
        return failure;
    const engine::DataNode root = document->Root();
    if (!root.IsObject())
        return "The remote settings " + file.string() + " are not an object of booleans";
    for (const std::string& key : root.Keys()) {
        const engine::DataNode value = root[key.c_str()];
        // One value of another type rejects the whole file. Entries already put into the map do no
        // harm, because ReadSettings discards the map on failure.
        if (!value.IsBool())
            return "The remote setting \"" + key + "\" in " + file.string() + " is not a boolean";
        values[key] = value.AsBool();
    }
    return {};
}

} // namespace

LocalAnalyticsRecord::LocalAnalyticsRecord(std::filesystem::path recordFile, std::filesystem::path settingsFile)
    : file(std::move(recordFile)), settings(std::move(settingsFile))
{
}

LocalAnalyticsRecord::~LocalAnalyticsRecord()
{
    // The fetch thread uses this object's members and its completion, so it must end before they
    // are destroyed. Destroying a joinable std::thread would also end the program.
    if (fetch.joinable())
        fetch.join();
    if (out)
        std::fclose(out);
}

// Leaves the object open, without its closing brace, for callers to add fields; Write closes it.
// Until a user id is set, the install field is left out.
std::string LocalAnalyticsRecord::BeginLine() const
{
    std::string line = "{\"time\":";
    AppendTime(line, std::chrono::system_clock::now());
    if (!userId.empty()) {
        line += ",\"install\":";
        JsonWriter::AppendString(line, userId);
    }
    return line;
}

void LocalAnalyticsRecord::SetUserProperty(const std::string& name, const std::string& value)
{
    std::string line = BeginLine();
    line += ",\"property\":";
    JsonWriter::AppendString(line, name);
    line += ",\"value\":";
    JsonWriter::AppendString(line, value);
    Write(line);
}

void LocalAnalyticsRecord::LogEvent(const std::string& name) { LogEvent(name, {}); }

void LocalAnalyticsRecord::LogEvent(const std::string& name, const std::vector<ServiceParameter>& parameters)
{
    // Write makes the same check; doing it here as well spares building a line that would be
    // dropped.
    if (!collecting || failed)
        return;
    std::string line = BeginLine();
    line += ",\"event\":";
    JsonWriter::AppendString(line, name);
    if (!parameters.empty()) {
        line += ",\"parameters\":{";
        for (std::size_t i = 0; i < parameters.size(); ++i) {
            if (i > 0)
                line += ',';
            JsonWriter::AppendString(line, parameters[i].name);
            line += ':';
            AppendValue(line, parameters[i].value);
        }
        line += '}';
    }
    Write(line);
}

void LocalAnalyticsRecord::Write(std::string& line)
{
    if (!collecting || failed)
        return;
    line += "}\n";
    // The size is tested before writing, so a line that would pass the limit goes to the new file
    // whole. With no file open yet the test is skipped, and Open then finds the real size.
    if (out && size + line.size() > RotationSize)
        Rotate();
    // Rotate leaves no file open, so this covers both the first write and the one after a
    // rotation.
    if (!out && !Open())
        return;
    // Flushing after each line hands it to the system at once, so a later crash of the game
    // doesn't lose it.
    if (std::fputs(line.c_str(), out) < 0 || std::fflush(out) != 0) {
        Fail("cannot be written", std::strerror(errno));
        return;
    }
    size += line.size();
}

bool LocalAnalyticsRecord::Open()
{
    out = std::fopen(file.c_str(), "ab");
    if (!out) {
        Fail("cannot be opened", std::strerror(errno));
        return false;
    }
    std::error_code error;
    // Append mode continues a file from an earlier run, so its bytes must count towards the
    // rotation size. If the size can't be read, counting starts at 0.
    const std::uintmax_t existing = std::filesystem::file_size(file, error);
    size = error ? 0 : existing;
    return true;
}

void LocalAnalyticsRecord::Rotate()
{
    std::fclose(out);
    out = nullptr;
    std::filesystem::path previous = file;
    // The suffix is added to the full name, as in analytics.jsonl.1. The rename replaces a file
    // already there, so one older record is kept.
    previous += ".1";
    std::error_code error;
    std::filesystem::rename(file, previous, error);
    if (error)
        Fail("cannot be moved aside", error.message());
}

// Stops the record for the life of this object: the flag isn't cleared again here. The reason
// arrives as finished text, so closing the file can't change the errno it came from.
void LocalAnalyticsRecord::Fail(std::string_view what, const std::string& reason)
{
    failed = true;
    if (out) {
        std::fclose(out);
        out = nullptr;
    }
    engine::Log::Error("The analytics record " + file.string() + " " + std::string(what) + " (" + reason +
                       "); analytics events are dropped from now on");
}

void LocalAnalyticsRecord::SetDefaults(const std::map<std::string, bool>& values)
{
    std::lock_guard guard(remote);
    defaults = values;
}

void LocalAnalyticsRecord::FetchAsync(std::chrono::seconds, std::function<void(FetchTaskOutcome)> completion)
{
    // Waits for a fetch still running, since assigning to a joinable std::thread ends the program.
    // The caller is blocked until that fetch's completion has returned.
    if (fetch.joinable())
        fetch.join();
    {
        std::lock_guard guard(remote);
        // Set before the thread starts, or it could overwrite the result of a quick fetch.
        info.status = LastFetchStatus::Pending;
    }
    // ReadSettings has released the mutex by the time the completion runs, so the completion can
    // call Info, ActivateFetched and GetBoolean, which each lock it.
    fetch = std::thread([this, completion = std::move(completion)] { completion(ReadSettings()); });
}

FetchTaskOutcome LocalAnalyticsRecord::ReadSettings()
{
    std::map<std::string, bool> values;
    std::string failure;
    std::error_code error;
    // A missing file is no failure: the fetch completes with no values, and the defaults apply.
    // The file is read before the lock is taken, so main-thread reads don't wait for the disk.
    if (std::filesystem::exists(settings, error))
        failure = ReadBooleans(settings, values);
    std::lock_guard guard(remote);
    if (!failure.empty()) {
        info.status = LastFetchStatus::Failure;
        info.reason = FetchFailureReason::Error;
        info.failure = failure + "; the defaults stay";
        return FetchTaskOutcome::Faulted;
    }
    info.status = LastFetchStatus::Success;
    info.failure.clear();
    info.fetchTime = std::chrono::system_clock::now();
    fetched = std::move(values);
    return FetchTaskOutcome::Completed;
}

FetchInfo LocalAnalyticsRecord::Info()
{
    std::lock_guard guard(remote);
    return info;
}

void LocalAnalyticsRecord::ActivateFetched()
{
    std::lock_guard guard(remote);
    // Replaces the whole map, so a key gone from the latest fetch falls back to its default.
    active = fetched;
}

bool LocalAnalyticsRecord::GetBoolean(const std::string& key)
{
    std::lock_guard guard(remote);
    // An active false wins over a default of true; the default counts just when the key is absent.
    if (auto found = active.find(key); found != active.end())
        return found->second;
    auto fallback = defaults.find(key);
    return fallback != defaults.end() && fallback->second;
}

} // namespace Game::Analytics
