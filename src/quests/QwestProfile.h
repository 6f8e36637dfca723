#pragma once

#include <map>
#include <string>

namespace Game::GlobalComponent::Qwest {

// The quest system's saved values: which quests are resolved, and whether the arrow to the marked quest shows.
class QwestProfile {
public:
    // Quest name to true, for each quest resolved; a key's presence is what counts.
    using Status = std::map<std::string, bool>;

    // The stored status; empty when none is stored or it is not a status (reported in one line).
    static Status GetStatus();
    // Adds the quest to the stored status unless it is there.
    static void StoreResolved(const std::string& name);

    static bool ArrowShown();
    static void SetArrowShown(bool shown);
};

} // namespace Game::GlobalComponent::Qwest
