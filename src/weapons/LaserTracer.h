#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeOf.h"
#include "src/weapons/RangedWeapon.h"

namespace engine {
class LineRenderer;
class Transform;
} // namespace engine

namespace Game::Weapons {

// The eye-beam weapon: a firearm with a second origin for its second beam.
class FireEyes : public RangedWeapon {
public:
    engine::Ref<engine::Transform> SecondMuzzle;

    static void Declare(engine::Declaration<FireEyes>& d);
};

// The jagged beam of a laser gun: after every shot or pellet of the firearm on the same object, a pooled line
// from the muzzle to where the shot went, its inner points jittered sideways, shown for LifeTime seconds. The
// line stays with the tracer until the tracer is disabled, which gives it back to the pool.
class LaserTracer : public engine::Component {
public:
    engine::Ref<engine::LineRenderer> LaserPrefab;
    float SegmentLength = 5.0f;
    float LaserScatter = 0.2f;
    float LifeTime = 0.5f;

    engine::LineRenderer* CurrentLaser() const { return currentLaser.Get(); }

    virtual void ShootLaser();

    void Awake() override;
    void OnDisable() override;
    void Update() override;

    static void Declare(engine::Declaration<LaserTracer>& d);

protected:
    // Draws the weapon's last shot from `muzzle` into `line`, taking a line from the pool when there is none.
    void LineFromMuzzle(const engine::Transform& muzzle, engine::Ref<engine::LineRenderer>& line) const;
    // Hides the line once its beam has lasted LifeTime.
    void Fade(engine::LineRenderer* line) const;
    // Hides the line and gives it back to the pool.
    static void Release(engine::Ref<engine::LineRenderer>& line);

    engine::Ref<RangedWeapon> currentRangedWeapon;
    engine::Ref<engine::LineRenderer> currentLaser;
    float lastLaserTime = 0.0f;

private:
    void OnAfterAttack(Weapon* weapon);
};

// Two beams, one from each eye of a FireEyes weapon.
class FireEyesTracer : public LaserTracer {
public:
    engine::LineRenderer* SecondLaser() const { return secondLaser.Get(); }

    void ShootLaser() override;
    void OnDisable() override;
    void Update() override;

    static void Declare(engine::Declaration<FireEyesTracer>& d);

private:
    engine::Ref<engine::LineRenderer> secondLaser;
};

} // namespace Game::Weapons
