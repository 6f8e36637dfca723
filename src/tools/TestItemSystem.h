#pragma once

#include "engine/core/GameObject.h"

namespace Game::Tools {

// A development aid over the item catalogue: lists it, or empties it.
class TestItemSystem : public engine::Component {
public:
    // Kept for the configuration; nothing reads them.
    bool ShowItems = false;
    bool ClearItems = false;

    // The item count, then "name {0} ID {1}" per item.
    void ShowAllItems();
    // Empties the catalogue and prints how many it held.
    void ClearAllItems();

    static void Declare(engine::Declaration<TestItemSystem>& d);
};

} // namespace Game::Tools
