#pragma once

#include "engine/core/GameObject.h"

#include <vector>

// What an armed vehicle body shows its gun controller. The bodies implement these; the guns find them on the
// vehicle they are given at Init, so a gun knows its points without knowing the body's other parts.
namespace Game::Vehicle {

// A tank's turret (on a hinge joint, with its rigid body), its barrel and the barrel's mouth.
struct TurretPoints {
    engine::GameObject* Tower = nullptr;
    engine::GameObject* MainGun = nullptr;
    engine::GameObject* MainGunOut = nullptr;
};

class ITankGunMount {
public:
    virtual ~ITankGunMount() = default;
    virtual TurretPoints GetTurretPoints() const = 0;
};

class IHelicopterGunMount {
public:
    virtual ~IHelicopterGunMount() = default;
    virtual engine::GameObject* GetMinigunPoint() const = 0;
    // The rocket launch points, used in turn.
    virtual const std::vector<engine::Ref<engine::GameObject>>& GetRocketsPoints() const = 0;
    // Standing on the ground: the guns hold fire.
    virtual bool IsGrounded() const = 0;
};

// A walking machine's two laser points and its launcher point.
struct MechGunPoints {
    engine::GameObject* LasergunPoint1 = nullptr;
    engine::GameObject* LasergunPoint2 = nullptr;
    engine::GameObject* LauncherPoint1 = nullptr;
};

class IMechGunMount {
public:
    virtual ~IMechGunMount() = default;
    virtual MechGunPoints GetMechGunPoints() const = 0;
};

} // namespace Game::Vehicle
