#pragma once

#include "engine/core/GameObject.h"
#include "src/core/CharacterStat.h"

#include <string_view>

namespace Game {
class GameItem;
}

namespace Game::Character::PowerShield {

// The hero's body armour: a stat that takes whole hits while above 0 and refills from the stock of armour
// items when it runs out. Its display is the armour bar of the HUD. What is left is stored under
// "BodyArmor" whenever it changes and when the game goes to the background, as the stock it comes from is.
class BodyArmorManager : public engine::Component {
public:
    static constexpr std::string_view StoreKey = "BodyArmor";

    CharacterStat BodyArmor{"BodyArmor", 100.0f, 0.0f};

    // The registered manager, else the first in the loaded scenes; none when there is none.
    static BodyArmorManager* Instance();

    // Takes `amount` (negative for a hit); armour run out is refilled from the stock, or its bar hidden.
    void Change(float amount);
    // Shows or hides the armour bar; a bar just shown refills the armour from the stock.
    void EnableSlider(bool value);
    // Below its maximum, one armour item from the stock raises the armour by its maximum.
    void ResurrectBodyArmor();
    // A hurt hero is healed fully by one health kit from the stock.
    void ResurrectHealth();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

    // Takes one of the owned `item`s: the count lowered in the shop store and shown on the equipment
    // buttons. False when none is owned (or there is no item).
    static bool TakeOneFromStock(GameItem* item);

    static void Declare(engine::Declaration<BodyArmorManager>& d);

private:
    static void CarryOverEquipmentCounts();
    // One armour item from the stock fills the armour; false when none is owned.
    bool TakeFromStock();
    void StoreArmor() const;

    static inline engine::Ref<BodyArmorManager> instance;
};

} // namespace Game::Character::PowerShield
