/*
 * Simulates particles on the CPU and turns them into billboards. Step ages and moves the living,
 * emits new ones for the time passed and remeasures the world box, which GetWorldBounds hands out
 * and BuildGeometry does not need. Emission runs from Step through EmitOver, which turns rates and
 * bursts into a count, to EmitAt, which applies the cap and creates the particles; Emit goes
 * straight to EmitAt. Play, Emit and Simulate wake the system in EffectRegistry, and enabling or
 * disabling it resets it. Scale is worked into particles at birth, so later code applies only
 * position and rotation.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/RenderFields.h"
#include "engine/render/internal/EffectRegistry.h"

#include <algorithm>
#include <cmath>

namespace engine {

ENGINE_REGISTER_TYPE(engine::ParticleSystem);

namespace {
constexpr float Gravity = 9.81f;
constexpr float LongestStep = 0.05f;   // of Simulate
constexpr float ShortestCycle = 0.01f; // bounds the loops a step can run through
constexpr int FirstRoom = 256;         // particles: the content's systems cap theirs at 200 or fewer

float LargestAxis(const Vector3& scale)
{
    // Absolute values keep mirrored objects from giving negative sizes: a scale of (1, -3, 2)
    // gives 3.
    return std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
}
} // namespace

void ParticleBurst::DeclareFields(RecordFields<ParticleBurst>& f)
{
    f.Field("time", &ParticleBurst::time)
        .Field("count", &ParticleBurst::count)
        .Field("cycleCount", &ParticleBurst::cycleCount)
        .Field("repeatInterval", &ParticleBurst::repeatInterval);
}

void ParticleSystem::Declare(Declaration<ParticleSystem>& d)
{
    d.Inherit<EffectRenderer>()
        .Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("rateOverDistance", &ParticleSystem::rateOverDistance)
        .Field("bursts", &ParticleSystem::bursts)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
        .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("simulationSpace", &ParticleSystem::simulationSpace)
        .Field("scalingMode", &ParticleSystem::scalingMode)
        .Field("shapeType", &ParticleSystem::shapeType)
        .Field("shapeRadius", &ParticleSystem::shapeRadius)
        .Field("shapeAngle", &ParticleSystem::shapeAngle)
        .Field("shapeRadiusThickness", &ParticleSystem::shapeRadiusThickness)
        .Field("randomSeed", &ParticleSystem::randomSeed);
}

void ParticleSystem::Play()
{
    // Calling Play while already emitting does not restart the clock, so bursts are not repeated.
    // On a fresh start the emitter's position is taken anew, or the way it moved while stopped
    // would count towards rateOverDistance.
    if (!emitting) {
        playbackTime = 0.0f;
        lastEmitterPosition = transform().Position();
    }
    playing = true;
    emitting = true;
    Wake();
}

void ParticleSystem::Stop(ParticleSystemStopBehavior behavior)
{
    // Living particles stay and age out unless the caller asks for a clear. The fraction of a
    // particle still owed is forgotten, so the next Play starts from zero.
    playing = false;
    emitting = false;
    playbackTime = 0.0f;
    pendingEmission = 0.0f;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear)
        Clear();
}

void ParticleSystem::Clear()
{
    particles.clear();
    bounds = Bounds(transform().Position(), Vector3::Zero());
}

void ParticleSystem::Emit(int count)
{
    EmitAt(count, CurrentEmitter());
    if (!particles.empty())
        Wake();
}

void ParticleSystem::Simulate(float seconds)
{
    // Long spans are cut up so that motion and emission stay close to those of normal play: 0.12
    // seconds runs as 0.05, 0.05 and 0.02.
    while (seconds > 0.0f) {
        const float step = std::min(seconds, LongestStep);
        Step(step);
        seconds -= step;
    }
    if (IsAlive())
        Wake();
}

void ParticleSystem::Wake()
{
    // Only a live system is stepped: one that is disabled is reset when it is enabled again.
    if (IsActiveAndEnabled())
        EffectRegistry::Instance().Wake(*this);
}

ParticleSystem::Emitter ParticleSystem::CurrentEmitter() const
{
    const Transform& t = transform();
    Emitter e{t.Position(), t.Rotation(), t.LossyScale(), 1.0f};
    // Hierarchy scales shape and particles by the whole chain of parents, Local by the object's
    // own scale alone. Shape stretches only the area particles start in and leaves their size and
    // speed at 1.
    switch (scalingMode) {
    case ParticleSystemScalingMode::Hierarchy:
        e.particleScale = LargestAxis(e.shapeScale);
        break;
    case ParticleSystemScalingMode::Local:
        e.shapeScale = t.LocalScale();
        e.particleScale = LargestAxis(e.shapeScale);
        break;
    case ParticleSystemScalingMode::Shape:
        break;
    }
    return e;
}

bool ParticleSystem::Step(float deltaTime)
{
    const Emitter emitter = CurrentEmitter();
    const Vector3 gravity =
        simulationSpace == ParticleSystemSimulationSpace::World
            ? Vector3(0.0f, -Gravity * gravityModifier, 0.0f)
            : Quaternion::Inverse(emitter.rotation) * Vector3(0.0f, -Gravity * gravityModifier * emitter.particleScale, 0.0f);
    // Age and move, dropping the expired (their order does not matter, so the last fills the gap), and
    // measure the box around the rest.
    BoundsBuilder box(*this);
    for (std::size_t i = 0; i < particles.size();) {
        Particle& p = particles[i];
        p.age += deltaTime;
        if (p.age >= p.lifetime) {
            // `i` stays put, because the particle moved into this slot has not been aged yet. When
            // the expired one is itself the last, it is just popped.
            p = particles.back();
            particles.pop_back();
            continue;
        }
        // Velocity changes before position, so the new velocity already carries the particle in
        // this step.
        p.velocity += gravity * deltaTime;
        p.position += p.velocity * deltaTime;
        box.Add(p);
        ++i;
    }
    // Particles from here on are born in this step: they are neither aged nor moved until the next
    // one, and join the box after emission.
    const std::size_t emittedFrom = particles.size();

    // A step of zero length emits nothing, which also keeps the divisions by deltaTime below
    // valid.
    if (emitting && deltaTime > 0.0f) {
        const float travelled = Vector3::Distance(emitter.position, lastEmitterPosition);
        const float cycle = std::max(duration, ShortestCycle);
        float from = playbackTime, left = deltaTime;
        // A step may cross the end of the duration, more than once when looping.
        while (emitting) {
            const float room = cycle - from;
            // With a cycle of 1, a clock at 0.9 and a step of 0.25, a looping system emits over
            // 0.9 to 1, then over 0 to 0.15. The distance travelled is split in the same shares,
            // 40 and 60 percent. Without looping, the time left after the end is dropped.
            if (left < room) {
                EmitOver(from, from + left, emitter, travelled * left / deltaTime);
                from += left;
                break;
            }
            EmitOver(from, cycle, emitter, travelled * room / deltaTime);
            left -= room;
            from = 0.0f;
            emitting = looping;
        }
        playbackTime = from;
    }
    lastEmitterPosition = emitter.position;
    // A system that has stopped emitting still counts as playing until its last particle is gone.
    if (playing && !emitting && particles.empty()) {
        playing = false; // a finished system that does not loop
        playbackTime = 0.0f;
    }

    for (std::size_t i = emittedFrom; i < particles.size(); ++i)
        box.Add(particles[i]);
    box.Finish(bounds);
    return IsAlive();
}

ParticleSystem::BoundsBuilder::BoundsBuilder(const ParticleSystem& system)
    : world(system.simulationSpace == ParticleSystemSimulationSpace::World),
      origin(system.transform().Position()), rotation(system.transform().Rotation())
{
    // Sizes over lifetime may grow a particle; the curve's largest key bounds it.
    for (const Keyframe& key : system.sizeOverLifetime.Keys())
        grow = std::max(grow, key.value);
}

void ParticleSystem::BoundsBuilder::Add(const Particle& p)
{
    // Only rotation and position are applied to a local particle, as in BuildGeometry, so the box
    // matches what is drawn.
    const Vector3 at = world ? p.position : origin + rotation * p.position;
    low = {std::min(low.x, at.x), std::min(low.y, at.y), std::min(low.z, at.z)};
    high = {std::max(high.x, at.x), std::max(high.y, at.y), std::max(high.z, at.z)};
    largest = std::max(largest, p.size);
    any = true;
}

void ParticleSystem::BoundsBuilder::Finish(Bounds& out) const
{
    // With no particles the old box stays in place; GetWorldBounds does not hand it out while the
    // system is empty.
    if (!any)
        return;
    out.SetMinMax(low, high);
    // The margin pairs the largest start size with the largest growth, even if no single particle
    // has both, so it errs on the large side.
    out.Expand(largest * grow);
}

void ParticleSystem::EmitOver(float from, float to, const Emitter& emitter, float travelled)
{
    // Never more than could be emitted, so outlandish rates from data neither overflow nor pile up.
    const float most = static_cast<float>(std::max(maxParticles, 0));
    pendingEmission += rateOverTime * (to - from) + rateOverDistance * travelled;
    // Written as a negated "less than" so that NaN, which fails every comparison, is also replaced
    // by the cap.
    if (!(pendingEmission < most))
        pendingEmission = most;
    if (pendingEmission < 0.0f)
        pendingEmission = 0.0f;
    const int fromRate = static_cast<int>(pendingEmission);
    // The fraction is carried over, so low rates still emit: at 10 per second and steps of 0.05,
    // each step adds 0.5 and every second one emits a particle.
    pendingEmission -= static_cast<float>(fromRate);
    long long count = fromRate;
    for (const ParticleBurst& burst : bursts)
        count += static_cast<long long>(std::max(burst.count, 0)) * CyclesWithin(burst, from, to);
    EmitAt(static_cast<int>(std::min(count, static_cast<long long>(maxParticles))), emitter);
}

long long ParticleSystem::CyclesWithin(const ParticleBurst& burst, float from, float to)
{
    if (burst.cycleCount <= 0 || to <= from)
        return 0;
    // The span includes `from` but not `to`, so a burst on the border between two steps fires
    // once, in the later one.
    if (burst.repeatInterval <= 0.0f) // every cycle at the burst's time
        return burst.time >= from && burst.time < to ? burst.cycleCount : 0;
    // Cycles k with from <= time + k * interval < to, counted without visiting them.
    const double first = std::ceil((static_cast<double>(from) - burst.time) / burst.repeatInterval);
    const double last = std::ceil((static_cast<double>(to) - burst.time) / burst.repeatInterval) - 1.0;
    // Clamping to the burst's own cycles happens in double, before the cast, so a tiny interval
    // cannot push the result out of range.
    const double low = std::max(first, 0.0), high = std::min(last, static_cast<double>(burst.cycleCount) - 1.0);
    return high >= low ? static_cast<long long>(high - low) + 1 : 0;
}

void ParticleSystem::EmitAt(int count, const Emitter& emitter)
{
    // Requests beyond the free room are dropped, not queued. If the cap now lies below the number
    // alive, the room is negative and nothing is emitted.
    count = std::min(count, maxParticles - static_cast<int>(particles.size()));
    if (count <= 0)
        return;
    const bool world = simulationSpace == ParticleSystemSimulationSpace::World;
    for (int n = 0; n < count; ++n) {
        Vector3 position, direction;
        if (shapeType == ParticleSystemShapeType::Sphere) {
            position = random.insideUnitSphere() * shapeRadius;
            // Particles fly outwards from the centre; a point exactly at the centre has no
            // direction, so a random one is drawn.
            direction = position.SqrMagnitude() > 0.0f ? position.Normalized() : random.onUnitSphere();
        } else {
            Vector2 disc = random.insideUnitCircle();
            // A thinner band keeps the points towards the rim: 1 the whole disc, 0 the rim alone.
            if (shapeRadiusThickness < 1.0f && disc.SqrMagnitude() > 0.0f) {
                const float t = std::clamp(shapeRadiusThickness, 0.0f, 1.0f);
                // The distance from the centre is squeezed into the outer band: with a thickness
                // of 0.25, a point at 0.4 moves to 0.75 + 0.25 * 0.4 = 0.85.
                disc = disc.Normalized() * (1.0f - t + t * disc.Magnitude());
            }
            position = Vector3(disc.x, disc.y, 0.0f) * shapeRadius;
            // Spread around +z: the disc point's own direction tilted by up to the cone's angle.
            const float tilt = shapeAngle * Mathf::Deg2Rad * random.value();
            const Vector2 around = disc.SqrMagnitude() > 0.0f ? disc.Normalized() : random.insideUnitCircle().Normalized();
            direction = Vector3(around.x * std::sin(tilt), around.y * std::sin(tilt), std::cos(tilt));
        }
        // The scale comes after the direction is chosen, so an uneven scale stretches the starting
        // area without bending the paths.
        position = Vector3::Scale(position, emitter.shapeScale);
        Particle p;
        // The lower limit keeps age / lifetime in BuildGeometry from dividing by zero.
        p.lifetime = std::max(startLifetime.Pick(random), 0.0001f);
        p.velocity = direction * (startSpeed.Pick(random) * emitter.particleScale);
        p.size = startSize.Pick(random) * emitter.particleScale;
        p.color = startColor.Pick(random);
        // World particles take the emitter's pose once, here, and no longer follow it. Local ones
        // keep emitter space and move with the object.
        if (world) {
            p.position = emitter.position + emitter.rotation * position;
            p.velocity = emitter.rotation * p.velocity;
        } else {
            p.position = position;
        }
        particles.push_back(p);
    }
}

void ParticleSystem::BuildGeometry(const EffectView&, EffectMesh& out) const
{
    const bool world = simulationSpace == ParticleSystemSimulationSpace::World;
    const Vector3 origin = transform().Position();
    const Quaternion rotation = transform().Rotation();
    const bool sizes = sizeOverLifetime.Length() > 0, colors = !colorOverLifetime.colorKeys.empty();
    out.ReserveBillboards(particles.size());
    for (const Particle& p : particles) {
        // Step drops a particle once its age reaches its lifetime, so the curves are read below 1.
        const float life = p.age / p.lifetime;
        const float size = sizes ? p.size * sizeOverLifetime.Evaluate(life) : p.size;
        const Color color = colors ? p.color * colorOverLifetime.Evaluate(life) : p.color;
        out.AddBillboard(world ? p.position : origin + rotation * p.position, size, EffectMesh::Pack(color));
    }
}

bool ParticleSystem::GetWorldBounds(Bounds& out) const
{
    if (particles.empty())
        return false;
    out = bounds;
    return true;
}

void ParticleSystem::Reset()
{
    Stop(ParticleSystemStopBehavior::StopEmittingAndClear);
    // Seeding again on each reset makes the system draw the same random sequence every time it is
    // enabled.
    random.InitState(randomSeed);
    lastEmitterPosition = transform().Position();
}

void ParticleSystem::OnEnable()
{
    EffectRenderer::OnEnable();
    // Room for the system's cap (up to FirstRoom) when it is first enabled, at load for the city's and the pools'
    // effects, so its first bursts in play grow nothing; the room is kept when the system starts afresh.
    if (particles.capacity() == 0)
        particles.reserve(static_cast<std::size_t>(std::max(0, std::min(maxParticles, FirstRoom))));
    // Reset has to come before Play: it clears `emitting`, so Play starts the clock afresh.
    // Despite its name, playOnAwake applies on each enable.
    Reset();
    if (playOnAwake)
        Play();
}

void ParticleSystem::OnDisable()
{
    // Put to sleep first, so the registry no longer steps the system once it has been emptied.
    EffectRegistry::Instance().Sleep(*this);
    Reset();
    EffectRenderer::OnDisable();
}

} // namespace engine
