#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeOf.h"
#include "src/core/WeaponTypes.h"
#include "src/progress/AmmoReserves.h"

#include <vector>

namespace Game {

class GameItemAmmo;
class StatsManager;

namespace Weapons {

// The hero's reserve of one ammunition item, shared by every weapon of its type. Its stored value is the
// item's owned count in the shop's money table: the reserve plus the rounds of this ammunition loaded in the
// hero's weapon in hand, written whenever either changes, so a crash loses no shot the player saw.
class JointAmmoContainer : public engine::Component {
public:
    engine::Ref<Game::GameItemAmmo> GameItemAmmo;

    virtual int GetAmmoCount() const { return ammoCount; }
    int AmmoCount() const { return GetAmmoCount(); }
    // Changing the reserve stores the new total at once; setting what it holds stores nothing.
    void SetAmmoCount(int value);
    // A fresh container: the stored total when there is one, else `fresh`, stored at once.
    void TakeStoredCountOr(int fresh);
    // What the hero's weapon in hand holds of this ammunition; part of the stored total.
    void SetLoaded(int value);
    int Loaded() const { return loaded; }

    void SaveAmmo() const;
    // The reserve from the stored total (less what is loaded); refreshes the hero's ammunition text.
    void UpdateAmmo();

    // Pausing or quitting the game stores the count, whatever changed it last.
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override { SaveAmmo(); }

    static void Declare(engine::Declaration<JointAmmoContainer>& d);

protected:
    int ammoCount = 0;

private:
    int loaded = 0;
};

// The reserve of an energy weapon: for the hero, whatever its stamina holds.
class EnergyAmmoContainer : public JointAmmoContainer {
public:
    bool IsPlayer = false;

    int GetAmmoCount() const override;

    void Start() override;

    static void Declare(engine::Declaration<EnergyAmmoContainer>& d);

private:
    // The table owning the hero's stamina stat.
    engine::Ref<StatsManager> stamina;
};

} // namespace Weapons

// The hero's ammunition reserves, one container per ammunition item, listed from the containers under it.
class AmmoManager : public engine::Component, public IAmmoReserves {
public:
    // The registered instance, looked up in the scene when unset; none without one.
    static AmmoManager* Instance();

    Weapons::JointAmmoContainer* GetContainer(Weapons::AmmoTypes neededType);
    // A container for the item's type unless one exists: a child named after the type, holding one stack.
    void CreateContainer(Game::GameItemAmmo& incAmmoItem) override;
    // One stack more in the item's container, or a new container.
    void AddContainer(Game::GameItemAmmo& incAmmoItem);
    // One stack more of the type (pickups, rewards); refreshes the hero's ammunition text.
    void AddAmmo(Weapons::AmmoTypes neededType) override;
    // The type's container reloads its count from the shop (after a purchase).
    void UpdateAmmo(Weapons::AmmoTypes neededType) override;

    void Awake() override;
    void OnDestroy() override;

    static void Declare(engine::Declaration<AmmoManager>& d);

private:
    void Init();

    static inline engine::Ref<AmmoManager> instance;
    std::vector<engine::Ref<Weapons::JointAmmoContainer>> ammoContainers;
    bool inited = false;
};

} // namespace Game
