#pragma once

#include "engine/core/GameObject.h"

namespace engine {
class Collider;
}

namespace Game::Character {

// Where a sensor stands: above ground, above water (seen by the ground ray) or inside water.
struct SurfaceStatePack {
    bool AboveGround = false;
    bool AboveWater = false;
    bool InWater = false;

    SurfaceStatePack() = default;
    SurfaceStatePack(bool aboveGround, bool aboveWater, bool inWater) { SetTypePack(aboveGround, aboveWater, inWater); }
    void SetTypePack(bool aboveGround, bool aboveWater, bool inWater)
    {
        AboveGround = aboveGround;
        AboveWater = aboveWater;
        InWater = inWater;
    }
};

// Counts the water volumes (trigger colliders on layer "Water", origin at the surface) its collider is inside.
class WaterSensor : public engine::Component {
public:
    // No water known.
    static constexpr float defaultSurfaceHeight = -1000.0f;
    static inline int WaterLayerNumber = -1;

    bool DebugLog = false;
    engine::Ref<engine::Collider> sensorCollider;

    bool InWater() const { return currSurfaceStatePack.InWater; }
    bool AboveWater() const { return currSurfaceStatePack.AboveWater; }
    float CurrWaterSurfaceHeight() const { return waterHeight; }
    const SurfaceStatePack& CurrSurfaceStatePack() const { return currSurfaceStatePack; }
    int WaterTriggersCount() const { return waterTriggersCount; }

    void Awake() override;
    void Start() override;
    virtual void Init();
    virtual void Reset();
    void FixedUpdate() override;
    virtual void CheckSurface();
    // Nothing to re-check: the volumes report themselves.
    void CheckWaterTriggers() {}

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    static void Declare(engine::Declaration<WaterSensor>& d);

protected:
    float waterHeight = defaultSurfaceHeight;
    SurfaceStatePack currSurfaceStatePack;
    int waterTriggersCount = 0;
    engine::Ref<engine::Collider> lastEnteredTrigger;
    bool gameIsStarted = false;
};

} // namespace Game::Character
