#pragma once

#include "engine/math/Vector3.h"
#include "src/core/CurrentProvider.h"

namespace engine {
class GameObject;
}

namespace Game {

// The hero's trigger sensor as the subsystems below the hero's own recognise it: what quest starts wait for.
class IPlayerSensor {
public:
    virtual ~IPlayerSensor() = default;
};

// Where the hero is (his vehicle while he drives it) and whether he sits in a vehicle, for the subsystems below
// the hero's own. The hero's interactions manager sets itself as the current one when it wakes.
class IPlayerPosition : public CurrentProvider<IPlayerPosition> {
public:
    virtual engine::Vector3 GetPlayerPosition() const = 0;
    virtual bool PlayerInVehicle() const = 0;
    // The vehicle he entered or last left shows GPS routes.
    virtual bool LastVehicleHasGPS() const = 0;

protected:
    ~IPlayerPosition() = default;
};

// The object of the hero in play (the switched hero while one is), for the subsystems below the hero's own;
// the player manager sets itself as the current one when it wakes.
class IHeroInPlay : public CurrentProvider<IHeroInPlay> {
public:
    virtual engine::GameObject* HeroInPlay() const = 0;

protected:
    ~IHeroInPlay() = default;
};

} // namespace Game
