/*
 * Sends each message to the innermost live LogCapture, or else to stderr if its level is high
 * enough. Captures form a stack through their previous pointers, so they must be destroyed in the
 * reverse order of their creation, as local variables are.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {
LogCapture* currentCapture = nullptr;
LogLevel minimumLevel = LogLevel::Info;

const char* LevelName(LogLevel level)
{
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}
} // namespace

void Log::Write(LogLevel level, const std::string& message)
{
    // This comes before the level check, so a capture also records messages that the minimum level
    // would keep off stderr.
    if (currentCapture) {
        currentCapture->entries.push_back({level, message});
        return;
    }
    // Relies on LogLevel being declared from least to most severe.
    if (level < minimumLevel)
        return;
    std::fprintf(stderr, "[%s] %s\n", LevelName(level), message.c_str());
}

void Log::SetMinimumLevel(LogLevel level) { minimumLevel = level; }

LogCapture::LogCapture() : previous(currentCapture) { currentCapture = this; }

LogCapture::~LogCapture() { currentCapture = previous; }

bool LogCapture::Contains(const std::string& message) const
{
    return std::any_of(entries.begin(), entries.end(), [&](const LogEntry& e) { return e.message == message; });
}

bool LogCapture::Contains(LogLevel level, const std::string& message) const
{
    return std::any_of(entries.begin(), entries.end(),
                       [&](const LogEntry& e) { return e.level == level && e.message == message; });
}

int LogCapture::Count(LogLevel level) const
{
    return static_cast<int>(std::count_if(entries.begin(), entries.end(), [&](const LogEntry& e) { return e.level == level; }));
}

} // namespace engine
