/*
 * Gives a hit entity a human body that walks, swims, drowns, gets knocked down and leaves a
 * ragdoll. Hard collisions and sudden speed swap the body for a ragdoll that can wake up; death
 * swaps it for one that cannot, drops pickups and returns the body to its pool. ReplaceOnRagdoll
 * does the swap: it picks a ragdoll, copies the pose, launches it, deactivates the body and then
 * sets up camera, drowning and waking. currentRagdoll marks the ragdoll in use until
 * ClearCurrentRagdoll releases it, and specificRagdoll decides whether it goes back to a pool or
 * is kept for the next fall.
 */
#include "src/character/Human.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "src/camera/CameraManager.h"
#include "src/camera/modes/CameraMode.h"
#include "src/character/AnimationController.h"
#include "src/character/IEntityRegistry.h"
#include "src/character/IPlayerDeath.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/character/Player.h"
#include "src/character/PlayerManager.h"
#include "src/character/SurfaceSensor.h"
#include "src/core/PoolManager.h"
#include "src/npc/RagdollDrowning.h"
#include "src/npc/RagdollWakeUper.h"
#include "src/progress/PickUpManager.h"
#include "src/vehicles/Transformer.h"
#include "src/vehicles/VehicleStatus.h"
#include "src/weapons/RangedWeapon.h"
#include "src/weapons/WeaponController.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace Game::Character {

namespace {
constexpr const char* HipsPath = "metarig/hips";
// Struck from behind: the body's forward and the impact direction agree by more than this.
constexpr float FromBehindDot = 0.2f;
// A rate at or below this is slow movement, whose steps come lowInputMultiplier times slower.
constexpr float SlowStepRate = 0.6f;
constexpr float SilentStepRate = 0.1f;
} // namespace

void Human::Awake()
{
    HitEntity::Awake();
    lastPosition = transform().Position();
    // A negative number means the layer has not been looked up yet.
    if (chatacterLayerNumber < 0)
        chatacterLayerNumber = engine::Layers::NameToLayer("Character");
    if (bigDynamicLayerNumber < 0)
        bigDynamicLayerNumber = engine::Layers::NameToLayer("BigDynamic");
    // Two wake-up objects are pooled ahead, for ReplaceOnRagdoll to take when a fallen human may
    // rise again.
    if (engine::GameObject* wakeUper = RagdollWakeUper.Get(); wakeUper && GlobalComponent::PoolManager::InstanceExists())
        GlobalComponent::PoolManager::Instance().InitPoolingPrefab(*wakeUper, 2);
}

void Human::Initialization(bool setUpHealth, bool)
{
    // A human always registers, whatever the caller asks.
    HitEntity::Initialization(setUpHealth, true);
    // Without an assigned model, the last animator found on an object other than this one marks
    // it. The human's own animator is passed over because the model has to be a separate object
    // whose bones can be copied to the ragdoll.
    if (!rootModel) {
        std::vector<engine::Animator*> animators;
        gameObject().GetComponentsInChildren(animators, true);
        for (auto it = animators.rbegin(); it != animators.rend(); ++it)
            if (&(*it)->gameObject() != &gameObject()) {
                rootModel = &(*it)->gameObject();
                break;
            }
    }
    if (!weaponController)
        weaponController = GetComponent<Weapons::WeaponController>();
    // Footsteps needs a source to play on, so one is added if the object has none.
    if (!AudioSource) {
        AudioSource = GetComponent<engine::AudioSource>();
        if (!AudioSource)
            AudioSource = gameObject().AddComponent<engine::AudioSource>();
    }
    if (!waterSensor)
        waterSensor = gameObject().GetComponentInChildren<WaterSensor>(true);
    InitializationWithoutHPAndAnimator();
}

void Human::InitializationWithoutHPAndAnimator()
{
    animController = GetComponent<CharacterController::AnimationController>();
}

// Starts a new life through the base alone, without the component lookups of the override above.
void Human::Init() { HitEntity::Initialization(true, true); }

void Human::DeInit() { ClearCurrentRagdoll(); }

void Human::OnHit(DamageType damageType, HitEntity* owner, float damage, const engine::Vector3& hitPos,
                  const engine::Vector3& hitVector, float defenceReduction)
{
    // The base applies the hit first, so by the time the alarm goes out the victim may already be
    // dead. Hits without an owner, such as drowning, raise no alarm.
    HitEntity::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
    // Round the body: a hit without a point (a death, damage over time) has none to centre on.
    if (owner)
        if (IEntityRegistry* registry = IEntityRegistry::Find())
            registry->OverallAlarm(owner, this, transform().Position(), AlarmShoutRange);
}

void Human::Drowning(float, float drowningDamageMult)
{
    if (IsDead())
        return;
    // The damage is a rate scaled by frame time: 10 per second with a multiplier of 1 costs 0.2 in
    // a step of 0.02 seconds. It goes through OnHit, so defence against Water counts.
    OnHit(DamageType::Water, nullptr, DamagePerDrow * drowningDamageMult * engine::Time::DeltaTime(), engine::Vector3::Zero(),
          engine::Vector3::Zero(), 0.0f);
}

void Human::Swim()
{
    SwimWithFists();
    const WaterSensor* sensor = waterSensor.Get();
    if (!sensor)
        return;
    engine::Transform& t = transform();
    const engine::Vector3 position = t.Position();
    const float target = sensor->CurrWaterSurfaceHeight() + SwimOffset;
    // Covers a fraction of the remaining height each time, so the body eases towards the surface:
    // from 1.0 to a target of 2.0 with a factor of 0.1 it moves to 1.1. The horizontal position is
    // untouched.
    t.SetPosition({position.x, engine::Mathf::Lerp(position.y, target, SwimLerpMult * engine::Time::DeltaTime()), position.z});
}

void Human::Footsteps()
{
    if (const CharacterController::AnimationController* motor = animController.Get())
        Footsteps(motor->GetForwardAmount(), motor->GetStrafeAmount());
}

void Human::Footsteps(float forwardAmount, float strafeAmount)
{
    const auto* sensor = dynamic_cast<const SurfaceSensor*>(waterSensor.Get());
    const bool inWater = waterSensor && waterSensor->InWater();
    // No steps sound in the air: the body must be in water or its sensor must report ground below.
    if (!inWater && !(sensor && sensor->AboveGround()))
        return;
    // The stronger of the two inputs sets the pace: forward 0.5 with strafe -0.8 gives a rate of
    // 1.6.
    float rate = 2.0f * std::max(std::abs(forwardAmount), std::abs(strafeAmount));
    if (rate <= SlowStepRate)
        rate /= lowInputMultiplier;
    engine::AudioSource* source = AudioSource.Get();
    if (rate <= SilentStepRate || !source)
        return;
    const auto& clips = IsInWater ? SwimSplashes : footsteps;
    if (clips.empty())
        return;
    // With the source silent, the current clip starts at once and its length becomes the countdown
    // to the next step.
    if (!source->IsPlaying()) {
        const auto& clip = clips[(IsInWater ? SplashIndex : footstepIndex) % clips.size()];
        source->SetClip(clip);
        timeToClipEnd = clip->Length();
        source->Play();
        return;
    }
    // The countdown runs faster with speed: at a rate of 2, a clip of 0.6 seconds is followed by
    // the next step after 0.3 seconds.
    timeToClipEnd -= rate * engine::Time::DeltaTime();
    if (timeToClipEnd > 0.0f)
        return;
    // Both indices advance together and wrap round. The empty checks are needed because only the
    // list in use is known to have clips, and a remainder by zero is undefined.
    footstepIndex = footsteps.empty() ? 0 : (footstepIndex + 1) % footsteps.size();
    SplashIndex = SwimSplashes.empty() ? 0 : (SplashIndex + 1) % SwimSplashes.size();
    timeToClipEnd = source->Clip() ? source->Clip()->Length() : 0.0f;
    source->PlayOneShot(clips[(IsInWater ? SplashIndex : footstepIndex) % clips.size()], 1.0f);
}

void Human::OnDie()
{
    HitEntity::OnDie();
    // A body still waiting in its pool leaves nothing behind.
    for (const engine::Transform* parent = transform().Parent(); parent; parent = parent->Parent())
        if (parent->gameObject().GetComponent<GlobalComponent::PoolManager>())
            return;
    DropPickup();
    OnDieSpecific();
}

// Money falls behind the body, and a second item may fall in front of it, chosen by the hero's
// health. At 51 the hero gets bullets for the victim's ranged weapon, or nothing if it held none;
// at 50 the hero gets a health pack.
void Human::DropPickup()
{
    if (!PickUpManager::InstanceExists())
        return;
    // A scene without a pickup template says so, but the death goes on.
    try {
        PickUpManager& pickups = PickUpManager::Instance();
        const engine::Vector3 position = transform().Position();
        const engine::Vector3 forward = transform().Forward();
        pickups.GenerateMoneyOnPoint(position - forward);
        const HitEntity* hero = PlayerInteractionsManager::Player();
        // With no hero to judge by, money is the whole drop.
        if (!hero)
            return;
        if (hero->Health.Current > 50.0f) {
            const Weapons::WeaponController* controller = weaponController.Get();
            const auto* firearm =
                controller ? dynamic_cast<const Weapons::RangedWeapon*>(controller->CurrentWeapon()) : nullptr;
            if (firearm)
                pickups.GenerateBulletsOnPoint(position + forward, firearm->AmmoType);
        } else {
            pickups.GenerateHealthPackOnPoint(position + forward, PickUpManager::HealthPackType::Random);
        }
    } catch (const std::runtime_error& error) {
        engine::Log::Error(error.what());
    }
}

void Human::OnDieSpecific()
{
    // A human killed while already lying as a ragdoll keeps that one. The swap must come before
    // the return to the pool, since it reads the body's pose and parent.
    if (!currentRagdoll)
        ReplaceOnRagdoll(false, IsInWater);
    if (GlobalComponent::PoolManager::InstanceExists())
        GlobalComponent::PoolManager::Instance().ReturnToPool(&gameObject());
}

bool Human::InTransformerCarForm() const
{
    const Vehicle::Transformer* transformer = Transformer.Get();
    return IsTransformer && transformer && transformer->currentForm == Vehicle::TransformerForm::Car;
}

bool Human::Transformating() const
{
    const Vehicle::Transformer* transformer = Transformer.Get();
    return IsTransformer && transformer && transformer->Transformating();
}

void Human::ReplaceOnRagdoll(bool canWakeUp, bool isDrowning)
{
    // A transformer is not knocked down into a ragdoll that wakes, and in car form it gets none at
    // death either.
    if (IsTransformer && (canWakeUp || InTransformerCarForm()))
        return;
    engine::GameObject* ragdoll = nullptr;
    ReplaceOnRagdoll(canWakeUp, ragdoll, isDrowning);
}

void Human::ReplaceOnRagdoll(bool canWakeUp, const engine::Vector3& forceVector, bool isDrowning)
{
    if (IsTransformer && canWakeUp)
        return;
    engine::GameObject* ragdoll = nullptr;
    // The swap sets the velocity of the ragdoll's parts, so the push has to follow it to add to
    // that launch.
    ReplaceOnRagdoll(canWakeUp, ragdoll, isDrowning);
    if (!ragdoll)
        return;
    // The hips may sit directly under the ragdoll or deeper under the rig, so both places are
    // tried. Without a rigidbody there the ragdoll stays but gets no push.
    engine::Transform* pushed = ragdoll->transform().Find("hips");
    if (!pushed)
        pushed = ragdoll->transform().Find(HipsPath);
    if (engine::Rigidbody* body = pushed ? pushed->gameObject().GetComponent<engine::Rigidbody>() : nullptr)
        body->AddForce(forceVector, engine::ForceMode::Impulse);
}

// Chooses in order: the ragdoll already in use, a pooled one specific to the death, the hero's own
// from PlayerManager, and last the one assigned in Ragdoll. The last two are remembered in
// ownRagdoll and used again at later falls.
engine::GameObject* Human::TakeRagdollObject()
{
    if (currentRagdoll)
        return currentRagdoll.Get();
    if (engine::GameObject* deathType = specificRagdoll.Get())
        return GlobalComponent::PoolManager::Instance().GetFromPool(*deathType);
    if (!ownRagdoll && IsHero() && CharacterController::PlayerManager::InstanceExists())
        ownRagdoll = CharacterController::PlayerManager::Instance().PlayerRagdoll();
    if (!ownRagdoll) {
        engine::GameObject* own = Ragdoll.Get();
        // A prototype is a shared template, so this human poses and throws an instance of its own.
        // It stays inactive until the swap.
        if (own && own->IsPrototype()) {
            own = engine::GameObject::Instantiate(*own);
            own->SetActive(false);
        }
        ownRagdoll = own;
    }
    return ownRagdoll.Get();
}

void Human::ReplaceOnRagdoll(bool canWakeUp, engine::GameObject*& initRagdoll, bool isDrowning)
{
    // Cleared first so that a caller can tell from null that no ragdoll was made.
    initRagdoll = nullptr;
    // A ragdoll chosen by damage type is for final deaths only. It is skipped while another
    // ragdoll is out, because specificRagdoll also tells ClearCurrentRagdoll where to return the
    // current one.
    if (!canWakeUp && !IsTransformer && !currentRagdoll && GlobalComponent::PoolManager::InstanceExists())
        if (const IPlayerDeath* deaths = IPlayerDeath::Find())
            specificRagdoll = deaths->GetSpecificRagdoll(LastDamageType);
    engine::GameObject* ragdoll = TakeRagdollObject();
    if (!ragdoll) {
        engine::Log::Warning(Describe() + " has no ragdoll");
        return;
    }
    currentRagdoll = ragdoll;
    engine::Transform& body = transform();
    ragdoll->transform().SetPositionAndRotation(body.Position(), body.Rotation());

    // The cap keeps a huge hit from flinging the body without limit. With a cap of 100 and a
    // reduction of 20, a hit of 500 counts as 100 and scales the hit vector by 5.
    LastDamage = std::min(LastDamage, VelocityTreshold);
    velocityDamage = LastHitVector * (LastDamage / VelocityReduction);

    // The ragdoll is inactive while its bones are moved into the model's pose.
    ragdoll->SetActive(false);
    if (engine::GameObject* model = rootModel.Get())
        CopyTransformRecurse(model->transform(), ragdoll->transform(), LayerNumber);
    ragdoll->SetActive(true);
    // Bodies take a velocity only once they are in the world, so the launch follows the activation.
    for (engine::Rigidbody* part : ragdoll->GetComponentsInChildren<engine::Rigidbody>())
        part->SetVelocity(velocityDamage);
    // Placed beside the body, not under it, because the body is deactivated next and would take
    // its children with it.
    ragdoll->transform().SetParent(body.Parent(), true);
    initRagdoll = ragdoll;

    // Read before the body goes: deactivating it resets its water sensor.
    const std::optional<float> waterHeight =
        waterSensor ? std::optional<float>(waterSensor->CurrWaterSurfaceHeight()) : std::nullopt;
    gameObject().SetActive(false);
    // Clears the motion left from before the fall, so that it is not carried into the body's next
    // use.
    if (engine::Rigidbody* main = MainRigidbody())
        main->SetVelocity(engine::Vector3::Zero());
    if (CharacterController::AnimationController* motor = animController.Get())
        motor->Reset();

    if (isDrowning)
        if (engine::Transform* hips = ragdoll->transform().Find(HipsPath))
            ragdoll->AddComponent<NPC::RagdollDrowning>()->Init(*hips, waterHeight.value_or(hips->Position().y));

    engine::Transform* ragdollHips = GetRagdollHips();
    if (IsHero()) {
        if (CameraManager* camera = CameraManager::Instance()) {
            // The hero's body has just been deactivated, so the camera follows the ragdoll's hips.
            // A final death switches to the Dead mode where there is one; otherwise the current
            // mode takes its Ragdoll settings.
            camera->SetCameraTarget(ragdollHips);
            if (!canWakeUp && camera->HasMode(Modes::Type::Dead))
                camera->SetMode(Modes::Type::Dead);
            else if (Modes::CameraMode* mode = camera->GetCurrentCameraMode())
                mode->SetCameraConfigMode("Ragdoll");
        }
    }
    if (canWakeUp) {
        engine::GameObject* wakeUperTemplate = RagdollWakeUper.Get();
        if (!wakeUperTemplate || !ragdollHips)
            return;
        // A ragdoll used before may still carry its wake-up object, which is then reused.
        // Otherwise one is taken from the pool and centred on the hips.
        auto* wakeUper = ragdoll->GetComponentInChildren<NPC::RagdollWakeUper>(true);
        if (!wakeUper && GlobalComponent::PoolManager::InstanceExists()) {
            engine::GameObject* copy = GlobalComponent::PoolManager::Instance().GetFromPool(*wakeUperTemplate);
            copy->transform().SetParent(ragdollHips, false);
            copy->transform().SetLocalPosition(engine::Vector3::Zero());
            wakeUper = copy->GetComponent<NPC::RagdollWakeUper>();
        }
        if (wakeUper)
            wakeUper->Init(gameObject(), Health.Max, Health.Current, Defence, Faction);
    } else if (DestroyTime > 0.0f) {
        destroyRagdollTime = engine::Time::Now() + DestroyTime;
    }
}

void Human::CopyTransformRecurse(const engine::Transform& model, engine::Transform& node, int layer)
{
    // A node is placed before its children because these are world poses: moving a parent
    // afterwards would drag the children out of place.
    node.SetPositionAndRotation(model.Position(), model.Rotation());
    node.SetLocalScale(model.LocalScale());
    node.gameObject().SetLayer(layer);
    // Bones are paired by name among the children of one parent, and the first match wins. A
    // ragdoll node without a match is not posed, nor is anything below it.
    for (engine::Transform* child : node.Children())
        for (engine::Transform* modelChild : model.Children())
            if (modelChild->gameObject().Name() == child->gameObject().Name()) {
                CopyTransformRecurse(*modelChild, *child, layer);
                break;
            }
}

void Human::ClearCurrentRagdoll()
{
    engine::GameObject* ragdoll = currentRagdoll.Get();
    if (!ragdoll)
        return;
    // The drowning behaviour belongs to one death, so it is removed before the ragdoll can be used
    // again.
    if (auto* drowning = ragdoll->GetComponent<NPC::RagdollDrowning>())
        engine::Object::Destroy(drowning);
    // A specific ragdoll was borrowed from the pool and goes back; the human's own is just hidden.
    // Clearing specificRagdoll lets the next fall choose afresh.
    if (specificRagdoll) {
        GlobalComponent::PoolManager::Instance().ReturnToPool(ragdoll);
        specificRagdoll = nullptr;
    } else {
        ragdoll->SetActive(false);
    }
    currentRagdoll = nullptr;
}

// The result is remembered once found; until then each call searches again, so a model assigned
// later is picked up.
engine::Transform* Human::GetHips()
{
    if (!hips && rootModel)
        hips = rootModel->transform().Find(HipsPath);
    return hips.Get();
}

engine::Transform* Human::GetMetarig()
{
    if (!metarig && rootModel)
        metarig = rootModel->transform().Find("metarig");
    return metarig.Get();
}

engine::Transform* Human::GetRagdollHips() const
{
    // Looked up at each call, since the ragdoll in use can differ from fall to fall.
    const engine::GameObject* ragdoll = currentRagdoll.Get();
    return ragdoll ? ragdoll->transform().Find(HipsPath) : nullptr;
}

engine::Rigidbody* Human::MainRigidbody()
{
    if (!mainRigidbody)
        mainRigidbody = GetComponent<engine::Rigidbody>();
    return mainRigidbody.Get();
}

void Human::OnCollisionEnter(const engine::Collision& col)
{
    // A human without a wake-up object could not get up again, so collisions do not hurt or fell
    // it; in water they are ignored too.
    if (!RagdollWakeUper || IsInWater || col.contacts.empty())
        return;
    // Closing speed along the contact normal: positive for a body being struck.
    float impact = engine::Vector3::Dot(col.relativeVelocity, col.contacts[0].normal);
    if (col.collider && col.collider->gameObject().Layer() == bigDynamicLayerNumber && !IsHero())
        impact *= OnBigDynamicCollisionForceCounter;
    // Both vectors have length one, so the dot product is the cosine of the angle between them:
    // above 0.2 means less than about 78 degrees apart.
    if (engine::Vector3::Dot(transform().Forward(), col.relativeVelocity.Normalized()) > FromBehindDot)
        impact *= OnBackCollisionRelativeForceCouter;
    if (std::abs(impact) < OnCollisionKnockingTreshold)
        return;
    HitEntity* driver = nullptr;
    if (col.collider)
        if (auto* vehicle = col.collider->gameObject().GetComponentInParent<Vehicle::VehicleStatus>())
            driver = vehicle->GetVehicleDriver();
    // The adjusted impact speed is used directly as damage: 12 after the multipliers is a hit of
    // 12 before defence. A vehicle's driver counts as the attacker, so the hit can raise the alarm
    // and credit a kill.
    OnHit(DamageType::Collision, driver, std::abs(impact), col.contacts[0].point, col.contacts[0].normal.Normalized(), 0.0f);
    OnCollisionSpecific(col);
}

void Human::OnCollisionSpecific(const engine::Collision&)
{
    // A fatal collision has already made its ragdoll through OnDie; only survivors are knocked
    // down here.
    if (!IsDead() && !RDCollInvul())
        ReplaceOnRagdoll(true, false);
}

// Measures horizontal speed between two slow updates and fells a human that moves too fast: 3
// units in 0.25 seconds is a speed of 12. Height is left out, so a plain vertical fall does not
// count.
void Human::VelocityCheck()
{
    engine::Vector3 position = transform().Position();
    position.y = 0.0f;
    engine::Vector3 last = lastPosition;
    last.y = 0.0f;
    const float deltaTime = slowUpdateProc.DeltaTime();
    const float speed = deltaTime > 0.0f ? (position - last).Magnitude() / deltaTime : 0.0f;
    // Stored before the early return, so the first check after the grace period measures one
    // interval and not the whole period.
    lastPosition = transform().Position();
    if (checkSpeedTimer > 0.0f) {
        checkSpeedTimer -= deltaTime;
        return;
    }
    if (speed > MinVelocityToFall && !RDCollInvul())
        ReplaceOnRagdoll(true, false);
}

void Human::FixedUpdate()
{
    slowUpdateProc.ProceedOnFixedUpdate();
    if (waterSensor)
        IsInWater = waterSensor->InWater();
    // Zero means that no removal is pending.
    if (destroyRagdollTime > 0.0f && engine::Time::Now() >= destroyRagdollTime) {
        ClearCurrentRagdoll();
        destroyRagdollTime = 0.0f;
    }
}

void Human::OnEnable()
{
    // A freshly enabled body may have been moved far while inactive. The grace timer and the new
    // lastPosition keep that jump from being read as speed.
    checkSpeedTimer = CheckSpeedTime;
    lastPosition = transform().Position();
    if (!animController)
        InitializationWithoutHPAndAnimator();
}

bool Human::IsHero() const
{
    // A remote human does not count as the hero, even if it is the registered player object.
    return !Remote && PlayerInteractionsManager::Player() == this;
}

void Human::Declare(engine::Declaration<Human>& d)
{
    d.Inherit<HitEntity>()
        .Field("Remote", &Human::Remote)
        .Field("AudioSource", &Human::AudioSource)
        .Field("footsteps", &Human::footsteps)
        .Field("IsSwiming", &Human::IsSwiming)
        .Field("IsDrowning", &Human::IsDrowning)
        .Field("SwimSplashes", &Human::SwimSplashes)
        .Field("SwimOffset", &Human::SwimOffset)
        .Field("SwimLerpMult", &Human::SwimLerpMult)
        .Field("DamagePerDrow", &Human::DamagePerDrow)
        .Field("WaterEffect", &Human::WaterEffect)
        .Field("Ragdoll", &Human::Ragdoll)
        .Field("RagdollWakeUper", &Human::RagdollWakeUper)
        .Field("DestroyTime", &Human::DestroyTime)
        .Field("LayerNumber", &Human::LayerNumber)
        .Field("rootModel", &Human::rootModel)
        .Field("IsTransformer", &Human::IsTransformer)
        .Field("Transformer", &Human::Transformer)
        .Field("OnCollisionKnockingTreshold", &Human::OnCollisionKnockingTreshold);
}

ENGINE_REGISTER_TYPE(Game::Character::Human);

} // namespace Game::Character
