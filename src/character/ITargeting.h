#pragma once

#include "engine/math/Vector3.h"
#include "src/core/InstalledProvider.h"

namespace engine {
struct Ray;
}

namespace Game::Combat {
class IAimedFirearm;
}

namespace Game::Character {

class HitEntity;

// Where a shot through the crosshair strikes (without a hit, the end of its reach), what it strikes, and the
// direction it leaves in.
struct CrosshairShot {
    engine::Vector3 HitPosition;
    HitEntity* Target = nullptr; // valid within the calling frame's call only
    engine::Vector3 Direction;
};

// What the bodies and vehicles below combat ask of the targeting service: the layers its aim and its shots
// test, the rope's aim, the crosshair the hero's attacks steer, and the aim of a vehicle's guns. The target
// manager answers.
class ITargeting : public InstalledProvider<ITargeting> {
public:
    virtual int AimingLayers() const = 0;
    virtual int ShootingLayers() const = 0;
    // The ray the rope is shot along; false when nothing is aimed at.
    virtual bool RopeAimRay(engine::Ray& ray) const = 0;
    // While the aim assistant is on, the crosshair moves to (and takes the colour of) its target unless the hero
    // shoots.
    virtual void FollowAutoAimTarget(bool shooting) = 0;
    // A melee blow hides the crosshair; the end of it shows it again.
    virtual void SetCrosshairHidden(bool hidden) = 0;
    // The camera ray through the crosshair's rest position.
    virtual engine::Ray GetCameraScreenPointToRay() const = 0;
    // A shot of a vehicle's gun `firearm` through the crosshair as drawn: from its muzzle towards what the camera
    // sees there, plus `scatter`, out to `maxDistance` (0 or less: the view distance).
    virtual CrosshairShot GunShotFromCamera(HitEntity* owner, const engine::Vector3& scatter, float maxDistance,
                                            const Combat::IAimedFirearm* firearm) = 0;

protected:
    ~ITargeting() = default;
};

} // namespace Game::Character
