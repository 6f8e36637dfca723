#pragma once

#include "src/core/CurrentProvider.h"

namespace Game {

class GameItem;
class GameItemVehicle;

// What the item handlers and the quests ask of the shop that sells the items: whether its screen is open, to
// show what changed, to ask the player for the slot of an item being equipped, whether an item was bought, to
// give an item (a pack's, a reward), and which vehicle stands in the garage. The shop sets itself as the current
// one when it wakes.
class IItemShop : public CurrentProvider<IItemShop> {
public:
    virtual bool ScreenOpen() const = 0;
    virtual void UpdateInfo() = 0;
    // A dialog for the item's kind, when the screen has one; false when none serves it.
    virtual bool OpenDialogPanel(GameItem& item) = 0;
    virtual bool Bought(const GameItem& item) const = 0;
    virtual void Give(GameItem& item, bool onBuy) = 0;
    virtual void SetMainVehicle(const GameItemVehicle& vehicle) = 0;
    virtual bool IsMainVehicle(const GameItemVehicle& vehicle) const = 0;

protected:
    ~IItemShop() = default;
};

} // namespace Game
