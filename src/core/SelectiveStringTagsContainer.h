#pragma once

#include <string>
#include <vector>

namespace Game {

// The named lists of values that SelectiveStringAttribute fields pick from.
class SelectiveStringTagsContainer {
public:
    static inline const std::vector<std::string> MarkType = {"None", "Pickup", "Kill", "Enter", "Exit", "Use"};
};

} // namespace Game
