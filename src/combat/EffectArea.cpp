/*
 * Tracks which colliders are inside a trigger volume while an effect area is active, and ends
 * timed areas from the physics step. Activate switches the trigger on, feeds the colliders already
 * inside through the enter path, starts the visual and then calls OnActivated for derived classes.
 * Later enters and exits keep the list current until Deactivate empties it. The growing variant
 * adds a radius that restarts on activation and is written to a sphere trigger as it changes.
 */
#include "src/combat/EffectArea.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "src/character/HitEntity.h"
#include "src/combat/BaseFX.h"
#include "src/core/GameManager.h"

#include <algorithm>

namespace Game::Combat {

namespace {
// Compares by address; the dereference lets one function serve lists of plain pointers and lists
// of Refs.
template <typename List, typename Item>
bool Contains(const List& list, const Item* item)
{
    return std::find_if(list.begin(), list.end(), [item](const auto& entry) { return &*entry == item; }) != list.end();
}
} // namespace

void EffectArea::Awake()
{
    if (!TriggerCollider)
        TriggerCollider = GetComponent<engine::Collider>();
    if (engine::Collider* trigger = TriggerCollider.Get()) {
        // The trigger stays disabled until Activate, whatever state it was set up in.
        trigger->SetTrigger(true);
        trigger->SetEnabled(false);
    }
    if (BaseFX* visual = VisualEffects.Get()) {
        // The visual takes the area's duration so that both run equally long; with 0 it runs until
        // Deactivate stops it.
        visual->EffectDuration = EffectDuration;
        visual->StartEffect();
    }
}

void EffectArea::OnEnable()
{
    if (IsPermanent())
        Activate();
}

void EffectArea::OnDisable()
{
    if (IsPermanent())
        Deactivate();
}

void EffectArea::Activate(Character::HitEntity* initiator)
{
    // Set before activating, because OnActivated may already deal damage in the initiator's name.
    // On an already active area only the initiator changes.
    areaInitiator = initiator;
    Activate();
}

void EffectArea::Activate()
{
    // Activating an active area does not restart its time.
    if (effectIsActive)
        return;
    // Must be set before the colliders inside are delivered, since OnTriggerEnter ignores
    // everything while the area is inactive.
    effectIsActive = true;
    activationTime = engine::Time::Now();
    engine::Collider* trigger = TriggerCollider.Get();
    if (trigger)
        trigger->SetEnabled(true);
    // Entered through the contact tracker, so each of them also hears its exit when it leaves before the
    // next physics step has seen it inside.
    for (engine::Collider* inside : CheckTrigger(trigger))
        if (trigger)
            engine::Physics::DeliverTriggerEnter(*trigger, *inside);
        else
            OnTriggerEnter(*inside);
    if (DebugLog && Managers::GameManager::ShowDebugs)
        for (const engine::Collider* collider : affectedColliders)
            engine::Log::Info(gameObject().Name() + " affects " + collider->gameObject().Name());
    if (BaseFX* visual = VisualEffects.Get())
        visual->StartEffect();
    // Comes last so that an override finds the colliders inside already listed and can act on them
    // at once.
    OnActivated();
}

void EffectArea::Deactivate()
{
    if (!effectIsActive)
        return;
    if (engine::Collider* trigger = TriggerCollider.Get())
        trigger->SetEnabled(false);
    affectedColliders.clear();
    effectIsActive = false;
    if (BaseFX* visual = VisualEffects.Get())
        visual->StopEffect();
}

void EffectArea::FixedUpdate()
{
    // Without the permanent check a duration of 0 would expire on the first step. An area
    // activated at 12 s for 5 s ends on the first step at or after 17 s.
    if (effectIsActive && !IsPermanent() && engine::Time::Now() - activationTime >= EffectDuration)
        Deactivate();
}

void EffectArea::OnTriggerEnter(engine::Collider& other)
{
    // AffectedLayers has one bit per layer: a mask of 256 accepts layer 8 (1 << 8) and rejects
    // layer 9 (512). The last test keeps a collider from being listed twice.
    if (!effectIsActive || !(AffectedLayers & (1 << other.gameObject().Layer())) || Contains(ignoreColliders, &other) ||
        Contains(affectedColliders, &other))
        return;
    affectedColliders.push_back(&other);
}

void EffectArea::OnTriggerExit(engine::Collider& other)
{
    std::erase(affectedColliders, &other);
}

// Picks the overlap query by the sensor's type. A null sensor or another shape falls back to a
// sphere of radius 1 at the area's position.
std::vector<engine::Collider*> EffectArea::CheckTrigger(const engine::Collider* sensorCollider)
{
    const engine::Transform& t = transform();
    std::vector<engine::Collider*> found;
    if (const auto* sphere = dynamic_cast<const engine::SphereCollider*>(sensorCollider))
        found = engine::Physics::OverlapSphere(t.Position() + sphere->Center(), sphere->Radius(), AffectedLayers);
    else if (const auto* box = dynamic_cast<const engine::BoxCollider*>(sensorCollider))
        found = engine::Physics::OverlapBox(t.Position() + box->Center(), box->GetBounds().extents, t.Rotation(), AffectedLayers);
    else if (const auto* capsule = dynamic_cast<const engine::CapsuleCollider*>(sensorCollider)) {
        engine::Vector3 axis = engine::Vector3::Zero();
        axis[capsule->Direction()] = 1.0f;
        const engine::Vector3 centre = t.Position() + capsule->Center();
        // The query takes the centres of the capsule's end spheres, so the radius comes off half
        // the height. Height 2 and radius 0.5 put them 0.5 either side of the centre.
        const engine::Vector3 half = t.TransformDirection(axis) * (capsule->Height() / 2.0f - capsule->Radius());
        found = engine::Physics::OverlapCapsule(centre - half, centre + half, capsule->Radius(), AffectedLayers);
    } else
        found = engine::Physics::OverlapSphere(t.Position(), 1.0f, AffectedLayers);
    // The sensor can overlap its own query and must not be listed as something inside itself.
    std::erase(found, sensorCollider);
    return found;
}

void EffectArea::Declare(engine::Declaration<EffectArea>& d)
{
    d.Field("DebugLog", &EffectArea::DebugLog)
        .Field("TriggerCollider", &EffectArea::TriggerCollider)
        .Field("EffectDuration", &EffectArea::EffectDuration)
        .Field("AffectedLayers", &EffectArea::AffectedLayers)
        .Field("VisualEffects", &EffectArea::VisualEffects)
        .Field("ignoreColliders", &EffectArea::ignoreColliders);
}

void EffectGrowingArea::Awake()
{
    // The base goes first because it fills in TriggerCollider, which the cast below reads. With a
    // trigger that is no sphere the cast gives null, and SetAreaRadius then does nothing.
    EffectArea::Awake();
    sphereTriggerCollider = dynamic_cast<engine::SphereCollider*>(TriggerCollider.Get());
    defaultRadius = StartRadius();
    currRadius = defaultRadius;
    SetAreaRadius(currRadius);
}

void EffectGrowingArea::SetAreaRadius(float radius)
{
    if (engine::SphereCollider* sphere = sphereTriggerCollider.Get())
        sphere->SetRadius(radius);
}

void EffectGrowingArea::OnActivated()
{
    // Each activation grows from the start radius again, not from where the last one ended.
    currRadius = defaultRadius;
    SetAreaRadius(currRadius);
}

void EffectGrowingArea::FixedUpdate()
{
    // Expiry is handled first, so an area that ends on this step is not resized any more.
    EffectArea::FixedUpdate();
    if (IsActive() && Grow(currRadius, engine::Time::DeltaTime()))
        SetAreaRadius(currRadius);
}

void EffectGrowingArea::Declare(engine::Declaration<EffectGrowingArea>& d)
{
    d.Inherit<EffectArea>().Field("DebugLog_EGArea", &EffectGrowingArea::DebugLog_EGArea);
    DeclareGrowth(d);
}

ENGINE_REGISTER_TYPE(Game::Combat::EffectArea);
ENGINE_REGISTER_TYPE(Game::Combat::EffectGrowingArea);

} // namespace Game::Combat
