#pragma once

#include "engine/core/EnumNames.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Mathf.h"
#include "engine/math/RandomSource.h"
#include "engine/render/EffectRenderer.h"
#include "engine/render/Gradient.h"
#include "engine/render/ValueRange.h"
#include "engine/render/SteppedEffect.h"

#include <vector>

namespace engine {

// Where particles live once emitted: moving with their emitter (Local) or left behind in the world (World).
ENGINE_ENUM(ParticleSystemSimulationSpace, Local, World);

// Which scale of the emitter's transform applies: the whole hierarchy's to the shape and the particles
// (Hierarchy), the object's own to both (Local), or the hierarchy's to the shape only (Shape). Particle size
// and speed follow the largest axis of the scale that applies.
ENGINE_ENUM(ParticleSystemScalingMode, Hierarchy, Local, Shape);

ENGINE_ENUM(ParticleSystemStopBehavior, StopEmittingAndClear, StopEmitting);

// Cone: from a disc of `shapeRadius` in the object's x-y plane (its outer `shapeRadiusThickness` share), within
// `shapeAngle` degrees of its +z.
// Sphere: from inside a ball of `shapeRadius`, outwards.
ENGINE_ENUM(ParticleSystemShapeType, Cone, Sphere);

// `count` particles at `time` seconds into each cycle of the duration, `cycleCount` times, `repeatInterval`
// apart.
struct ParticleBurst {
    float time = 0.0f;
    int count = 30;
    int cycleCount = 1;
    float repeatInterval = 0.01f;

    static void DeclareFields(RecordFields<ParticleBurst>& f);
};

// Emits, moves and draws particles: camera-facing squares, all of a system in one draw. Emission runs while
// the system plays: `rateOverTime` particles a second, `rateOverDistance` per metre the emitter moves, and the
// bursts, over `duration` seconds (again and again when `looping`). Each particle gets its lifetime, speed,
// size and colour picked from the start ranges; `sizeOverLifetime` (a curve over 0..1 of its life, no keys:
// 1) and `colorOverLifetime` multiply them as it ages; gravity pulls it by `gravityModifier` times 9.81 m/s².
// At most `maxParticles` live at once; more are not emitted.
//
// The effect system steps a system once a frame after LateUpdate, in scaled time, while it plays or has
// particles; Simulate steps it by hand. Enabling the component (a pooled object taken again) starts it
// afresh: no particles, time 0, the same random stream, and playing when `playOnAwake`.
class ParticleSystem final : public EffectRenderer, private SteppedEffect {
public:
    static void Declare(Declaration<ParticleSystem>& d);

    // Starts emitting from time 0, or goes on where an emitting system is.
    void Play();
    // Stops emitting; StopEmitting lets the particles there are live out, StopEmittingAndClear removes them.
    void Stop(ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    // Removes every particle; emission goes on as it was.
    void Clear();
    // Emits `count` particles now, playing or not.
    void Emit(int count);
    // Advances the system by `seconds` now, as that many seconds of frames would (in steps of at most 1/20 s).
    void Simulate(float seconds);

    // From Play until Stop, or until a system that does not loop has run its duration and its particles died.
    bool IsPlaying() const { return playing; }
    // Playing and inside its duration (always, when looping).
    bool IsEmitting() const { return emitting; }
    // Playing or still with particles.
    bool IsAlive() const { return playing || !particles.empty(); }
    int ParticleCount() const { return static_cast<int>(particles.size()); }
    // Seconds into the current cycle of the duration.
    float PlaybackTime() const { return playbackTime; }

    float Duration() const { return duration; }
    void SetDuration(float seconds) { duration = seconds; }
    bool Looping() const { return looping; }
    void SetLooping(bool value) { looping = value; }
    bool PlayOnAwake() const { return playOnAwake; }
    void SetPlayOnAwake(bool value) { playOnAwake = value; }
    int MaxParticles() const { return maxParticles; }
    void SetMaxParticles(int value) { maxParticles = value; }
    float RateOverTime() const { return rateOverTime; }
    void SetRateOverTime(float perSecond) { rateOverTime = perSecond; }
    float RateOverDistance() const { return rateOverDistance; }
    void SetRateOverDistance(float perMetre) { rateOverDistance = perMetre; }
    std::vector<ParticleBurst>& Bursts() { return bursts; }
    const FloatRange& StartLifetime() const { return startLifetime; }
    void SetStartLifetime(const FloatRange& seconds) { startLifetime = seconds; }
    const FloatRange& StartSpeed() const { return startSpeed; }
    void SetStartSpeed(const FloatRange& value) { startSpeed = value; }
    const FloatRange& StartSize() const { return startSize; }
    void SetStartSize(const FloatRange& value) { startSize = value; }
    const ColorRange& StartColor() const { return startColor; }
    void SetStartColor(const ColorRange& value) { startColor = value; }
    AnimationCurve& SizeOverLifetime() { return sizeOverLifetime; }
    Gradient& ColorOverLifetime() { return colorOverLifetime; }
    float GravityModifier() const { return gravityModifier; }
    void SetGravityModifier(float value) { gravityModifier = value; }
    ParticleSystemSimulationSpace SimulationSpace() const { return simulationSpace; }
    void SetSimulationSpace(ParticleSystemSimulationSpace value) { simulationSpace = value; }
    ParticleSystemScalingMode ScalingMode() const { return scalingMode; }
    void SetScalingMode(ParticleSystemScalingMode value) { scalingMode = value; }
    ParticleSystemShapeType ShapeType() const { return shapeType; }
    void SetShapeType(ParticleSystemShapeType value) { shapeType = value; }
    float ShapeRadius() const { return shapeRadius; }
    void SetShapeRadius(float value) { shapeRadius = value; }
    float ShapeAngle() const { return shapeAngle; }
    void SetShapeAngle(float degrees) { shapeAngle = degrees; }
    // The share of the cone's disc, from the rim inwards, that particles start from: 1 all of it, 0 the rim.
    float ShapeRadiusThickness() const { return shapeRadiusThickness; }
    void SetShapeRadiusThickness(float value) { shapeRadiusThickness = value; }

    void BuildGeometry(const EffectView& view, EffectMesh& out) const override;
    bool GetWorldBounds(Bounds& out) const override;

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Particle {
        Vector3 position; // in the simulation space
        Vector3 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 1.0f;
        Color color;
    };
    // The emitter's pose and scales this step.
    struct Emitter {
        Vector3 position;
        Quaternion rotation;
        Vector3 shapeScale;
        float particleScale = 1.0f;
    };

    // The world box around the particles, measured as they are stepped.
    class BoundsBuilder {
    public:
        explicit BoundsBuilder(const ParticleSystem& system);
        void Add(const Particle& particle);
        // Leaves `out` as it was when no particle was added.
        void Finish(Bounds& out) const;

    private:
        bool world;
        Vector3 origin;
        Quaternion rotation;
        float grow = 1.0f, largest = 0.0f;
        Vector3 low{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
        Vector3 high{-Mathf::Infinity, -Mathf::Infinity, -Mathf::Infinity};
        bool any = false;
    };

    bool Step(float deltaTime) override;
    void Wake();
    Emitter CurrentEmitter() const;
    // Emission for the play time from `from` to `to` within one cycle.
    void EmitOver(float from, float to, const Emitter& emitter, float travelled);
    void EmitAt(int count, const Emitter& emitter);
    // How many of a burst's cycles fall in the play time from `from` to `to`.
    static long long CyclesWithin(const ParticleBurst& burst, float from, float to);
    void Reset();

    // Data.
    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;
    int maxParticles = 1000;
    float rateOverTime = 10.0f;
    float rateOverDistance = 0.0f;
    std::vector<ParticleBurst> bursts;
    FloatRange startLifetime{5.0f};
    FloatRange startSpeed{5.0f};
    FloatRange startSize{1.0f};
    ColorRange startColor;
    AnimationCurve sizeOverLifetime;
    Gradient colorOverLifetime;
    float gravityModifier = 0.0f;
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    ParticleSystemScalingMode scalingMode = ParticleSystemScalingMode::Local;
    ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
    float shapeRadius = 1.0f;
    float shapeAngle = 25.0f;
    float shapeRadiusThickness = 1.0f;
    int randomSeed = 0;

    // State.
    std::vector<Particle> particles;
    RandomSource random;
    bool playing = false;
    bool emitting = false;
    float playbackTime = 0.0f;
    float pendingEmission = 0.0f; // fractions of a particle carried between steps
    Vector3 lastEmitterPosition;
    Bounds bounds;
};

} // namespace engine
