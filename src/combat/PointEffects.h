#pragma once

#include "src/combat/SceneEmitter.h"

namespace Game::Combat {

// Blood spilt at a point: a copy of one of its templates from the pool, given back after five seconds, or,
// without templates, its own emitters.
class BloodSFX final : public RegisteredEffect<BloodSFX> {
public:
    static constexpr float DestructPrefabTime = 5.0f;

    std::vector<engine::Ref<engine::GameObject>> BloodSFXPrefabs;

    void Emit(const engine::Vector3& pos);

    static void Declare(engine::Declaration<BloodSFX>& d);
};

// Sparks at a point.
class SparksSFX final : public RegisteredEffect<SparksSFX> {
public:
    void Emit(const engine::Vector3& pos) { EmitAllAt(pos); }
    static void Declare(engine::Declaration<SparksSFX>& d) { d.Inherit<SceneEmitter>(); }
};

// A splash where something meets the water.
class WaterSpraySFX final : public RegisteredEffect<WaterSpraySFX> {
public:
    void Emit(const engine::Vector3& pos) { EmitAllAt(pos); }
    static void Declare(engine::Declaration<WaterSpraySFX>& d) { d.Inherit<SceneEmitter>(); }
};

// A muzzle flash: one per weapon, so not registered.
class GunSFX final : public SceneEmitter {
public:
    void Emit(const engine::Vector3& pos, const engine::Vector3& direction) { EmitAllAt(pos, direction); }
    static void Declare(engine::Declaration<GunSFX>& d) { d.Inherit<SceneEmitter>(); }
};

// The trace of a bullet.
class TraceSFX final : public RegisteredEffect<TraceSFX> {
public:
    void Emit(const engine::Vector3& pos, const engine::Vector3& direction) { EmitAllAt(pos, direction); }
    static void Declare(engine::Declaration<TraceSFX>& d) { d.Inherit<SceneEmitter>(); }
};

} // namespace Game::Combat
