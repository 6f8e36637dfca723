#pragma once

#include <string>

namespace Game::UI {

// What the player reached in one level.
struct LevelInfo {
    int StarsCount = 0;
    bool IsAvailable = false;
};

// The levels' stars and availability in the saved profile, two keys per level.
class LevelsProfile {
public:
    // What is stored for `level`: a key missing or holding a value of another kind reads as its default
    // (not available, no stars), the latter with one line naming the key. Level 1 is always available.
    static LevelInfo GetLevelInfo(int level);
    // Writes both keys of `level`.
    static void SetLevelInfo(int level, const LevelInfo& info);

    static std::string AvailableKey(int level);
    static std::string StarsKey(int level);
};

} // namespace Game::UI
