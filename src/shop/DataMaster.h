#pragma once

#include <string_view>

namespace Game {

// The properties' purchase and collection moments: each is kept in the profile under the property's name,
// and the names that have one are listed in the text array "SavedPropertyArray".
class DataMaster {
public:
    static constexpr std::string_view key_array = "SavedPropertyArray";

    // Deletes the stored moment of every listed property, then clears the list.
    static void DeleteAllPropertys();
};

} // namespace Game
