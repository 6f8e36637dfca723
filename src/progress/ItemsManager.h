#pragma once

#include "engine/core/GameObject.h"
#include "src/progress/GameItem.h"

#include <map>

namespace Game {

// The item catalogue: the game items on the objects below the manager, by id. The items are the scene's
// single copies; the profile keeps only ids.
class ItemsManager : public engine::Component {
public:
    bool ShowDebug = false; // log the catalogue as it is assembled and looked up

    // The registered manager, else the one in the open scenes (kept); none when there is none.
    static ItemsManager* Instance();

    // Assembles the catalogue from the active items below, in hierarchy order, and initialises each item
    // taken; later calls do nothing.
    void Init();
    // The item of that id, none for an id not in the catalogue. The catalogue is assembled first when it has
    // not been yet.
    GameItem* GetItem(int id);
    const std::map<int, engine::Ref<GameItem>>& Items() const { return items; }
    bool Inited() const { return inited; }
    // Empties the catalogue (a development aid); it is not assembled again.
    void Clear() { items.clear(); }

    // Takes the item into the catalogue, or leaves it out with one line: a second item of an id already taken
    // (an id made up at run time would find nothing the profile stored under the item's own), a pack that
    // holds itself, clothes that name clothes among their accessories. True when taken.
    bool AddItem(GameItem& item);

    static void Declare(engine::Declaration<ItemsManager>& d);

private:
    static inline engine::Ref<ItemsManager> instance;
    std::map<int, engine::Ref<GameItem>> items;
    bool inited = false;
};

} // namespace Game
