#pragma once

#include "src/progress/GameItem.h"

#include <vector>

namespace Game {

// Items given together, in list order.
class GameItemPack : public GameItem {
public:
    std::vector<engine::Ref<GameItem>> PackedItems;

    // Parameter 0: the same list of items.
    bool SameParametrWithOther(const ItemParameters& parametrs) const override;

    static void Declare(engine::Declaration<GameItemPack>& d);
};

// A bonus: VIP levels, money, experience or a weapon slot (also the Money items).
class GameItemBonus : public GameItem {
public:
    BonusTypes BonusType = BonusTypes::Money;
    int BonusValue = 0;

    // Money: only while it fits under the money maximum; VIP: only while it raises the level.
    bool CanBeBought() const override;
    // One parameter: the bonus type; two: the type and the value.
    bool SameParametrWithOther(const ItemParameters& parametrs) const override;

    static void Declare(engine::Declaration<GameItemBonus>& d);
};

// A timed effect with charges; what it does is its kind's. While active it is one of the equipment's running
// power-ups.
class GameItemPowerUp : public GameItem {
public:
    bool IsActive() const { return active; }
    virtual void Activate();
    virtual void Deactivate();

    static void Declare(engine::Declaration<GameItemPowerUp>& d) { d.Inherit<GameItem>(); }

private:
    bool active = false;
};

// A vehicle for the garage; its speed and acceleration are read from its template.
class GameItemVehicle : public GameItem {
public:
    engine::Ref<engine::GameObject> VehiclePrefab;
    float Speed = 0.0f;
    float Accelation = 0.0f;

    // The largest speed and acceleration of every vehicle item initialised so far: the scale of the shop's bars.
    static inline float maxSpeed = 0.0f;
    static inline float maxAcceleration = 0.0f;

    void Init() override;
    // Parameter 0: the vehicle template.
    bool SameParametrWithOther(const ItemParameters& parametrs) const override;

    static void Declare(engine::Declaration<GameItemVehicle>& d);
};

// The health kits the HUD's button uses; their stock is the bought count.
class GameItemHealth : public GameItem {
public:
    bool SameParametrWithOther(const ItemParameters&) const override { return true; }

    static void Declare(engine::Declaration<GameItemHealth>& d) { d.Inherit<GameItem>(); }
};

// The body armour the HUD's button puts on; its stock is the bought count.
class GameItemBodyArmor : public GameItem {
public:
    bool SameParametrWithOther(const ItemParameters&) const override { return true; }

    static void Declare(engine::Declaration<GameItemBodyArmor>& d) { d.Inherit<GameItem>(); }
};

} // namespace Game
