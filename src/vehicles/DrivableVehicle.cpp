/*
 * Carries a vehicle from its setup in the pool through being driven, left, flooded, hit and
 * removed. Awake and Init prepare its parts, then Drive borrows a controller from the pool and
 * GetOut gives it back once the controller reports that it has finished. DummyDriver is a seated
 * NPC and CurrentDriver the one blamed for hits and drowned in deep water; ResetDriver clears the
 * latter together with the faction. Fixed updates read the water's height, which a slower routine
 * compares with the vehicle's own limit. Collisions first make sounds and sparks, then deal
 * damage, then reach the subclass hook.
 */
#include "src/vehicles/DrivableVehicle.h"

#include "src/audio/PointSoundManager.h"
#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/character/PlayerManager.h"
#include "src/character/WaterSensor.h"
#include "src/character/abilities/RopeDragAbility.h"
#include "src/core/GameManager.h"
#include "src/core/PoolManager.h"
#include "src/core/SectorManager.h"
#include "src/npc/DummyDriver.h"
#include "src/quests/GameEventManager.h"
#include "src/traffic/SeatedIn.h"
#include "src/traffic/TrafficDriver.h"
#include "src/vehicles/CarTransformer.h"
#include "src/vehicles/DriverStatus.h"
#include "src/vehicles/VehicleAccessories.h"
#include "src/vehicles/VehicleController.h"
#include "src/vehicles/VehicleModel.h"
#include "src/vehicles/VehicleStatus.h"

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/MeshRenderer.h"

#include <cmath>
#include <stdexcept>

namespace Game::Vehicle {

using engine::Vector3;

using Audio::TypeOfSound;

namespace {

// A component of the tensor this small or smaller stands for a collider without size.
constexpr float MinInertia = 0.001f;
// Half sizes: the box tested at the door is 0.4 wide, 2 high and 0.4 deep.
const Vector3 DoorBoxHalfExtents{0.2f, 1.0f, 0.2f};
// The rope's pull on a vehicle: along the rope and upwards.
constexpr float DragDirectionMultiplier = 1.5f;
constexpr float DragUpMultiplier = 1.0f;

// The layers contacts are told apart by, looked up once by name and shared by every vehicle.
struct ContactLayers {
    int Terrain, Character, SimpleStaticObject, SmallDynamic, ComplexStaticObject, BigDynamic, Default;

    bool Static(int layer) const { return layer == SimpleStaticObject || layer == ComplexStaticObject; }
};

// Filled on the first call rather than at program start, so the layer names have to be known by
// the first contact.
const ContactLayers& Layers()
{
    static const ContactLayers layers{engine::Layers::NameToLayer("Terrain"), engine::Layers::NameToLayer("Character"),
                                      engine::Layers::NameToLayer("SimpleStaticObject"),
                                      engine::Layers::NameToLayer("SmallDynamic"),
                                      engine::Layers::NameToLayer("ComplexStaticObject"),
                                      engine::Layers::NameToLayer("BigDynamic"), engine::Layers::NameToLayer("Default")};
    return layers;
}

GlobalComponent::PoolManager* Pool()
{
    return GlobalComponent::PoolManager::InstanceExists() ? &GlobalComponent::PoolManager::Instance() : nullptr;
}

// Null when there is no event hub or it holds no event object; callers test it before sending.
GlobalComponent::Qwest::IEvent* Events()
{
    using Hub = GlobalComponent::Qwest::GameEventManager;
    return Hub::InstanceExists() ? Hub::Instance().Event.get() : nullptr;
}

} // namespace

void DrivableVehicle::Awake()
{
    AnimateGetInOut = true;
    // The search takes in inactive children too, so a source that is switched off is still found.
    vehicleSource = gameObject().GetComponentInChildren<VehicleSource>(true);
    if (vehicleSource) {
        boxSource = vehicleSource->SourceCollider();
        vehicleSource->SetRootVehicle(this);
    } else {
        engine::Log::Warning("{}: a vehicle without a VehicleSource; sensors and zones do not see it", gameObject().Name());
    }
    isTransformer = GetComponent<CarTransformer>() != nullptr;
    // The paint's room is made now (the pool makes the vehicle at load), so painting it in play allocates
    // nothing.
    if (Tuning && !m_Colors.empty())
        for (const auto& renderer : m_Renderers)
            if (renderer)
                renderer->ReservePropertyBlock(PaintedBlock(*renderer));
}

// StopVehicle is virtual, so a subclass's own way of stopping runs here as well.
void DrivableVehicle::OnEnable()
{
    StopVehicle();
    waterCheck = StartRoutine(WaterCheck());
}

// Despite its name, waterDepth is the height of the water's surface in the world. The limit is a
// point MaxAcceptableWaterHigh up the vehicle's own axis: with the vehicle at height 10 and a
// limit of 1.5, water at 11.8 is deep when upright, as 11.8 > 11.5. Upside down the point drops to
// 8.5, so far less water is enough.
engine::Routine DrivableVehicle::WaterCheck()
{
    for (;;) {
        DeepInWater = waterDepth > (transform().Position() + transform().Up() * MaxAcceptableWaterHigh).y;
        co_await engine::WaitForSeconds(WaterCheckPeriod);
    }
}

void DrivableVehicle::Init() { InitVehicle(true, true); }

// The colour index is chosen before ChangeColor paints with it. A vehicle without a controller
// prefab throws before its status is touched, since it could never be driven.
void DrivableVehicle::InitVehicle(bool rollColour, bool setUpHealth)
{
    if (rollColour && !m_Colors.empty())
        m_ColorIndex = engine::Random::Range(0, static_cast<int>(m_Colors.size()));
    if (!VehicleControllerPrefab)
        throw std::runtime_error(gameObject().Name() + " DrivableVehicle is missing VehicleControllerPrefab");
    if (VehicleStatus* status = GetVehicleStatus())
        status->Initialization(setUpHealth, true);
    // Tells Drive that the status is set up; otherwise the first drive would initialise it again
    // and restore the health.
    statusInitialized = true;
    ApplyCenterOfMass(VehiclePoints.CenterOfMass.Get());
    ChangeColor(m_Renderers);
    // A sensor set in the template is kept; the children are searched only when there is none.
    if (!WaterSensor)
        WaterSensor = gameObject().GetComponentInChildren<Character::WaterSensor>();
    if (WaterSensor)
        WaterSensor->Init();
}

// Hands the controller straight back without the callback that GetOut waits for, so no event about
// getting out is sent from here. The references are cleared even when the pool manager is gone.
void DrivableVehicle::DeInit()
{
    AnimateGetInOut = true;
    if (controller && GlobalComponent::PoolManager::InstanceExists())
        GlobalComponent::PoolManager::Instance().ReturnToPool(controller.Get());
    controller = nullptr;
    RemoveObstacle();
    if (WaterSensor)
        WaterSensor->Reset();
}

// An index outside the list gives white: with three colours, 0 to 2 are used, while -1 or 3 is
// white.
engine::Color DrivableVehicle::GetVehicleColor() const
{
    if (m_ColorIndex < 0 || m_ColorIndex >= static_cast<int>(m_Colors.size()))
        return engine::Color::White();
    return m_Colors[static_cast<std::size_t>(m_ColorIndex)];
}

void DrivableVehicle::ChangeColor(const std::vector<engine::Ref<engine::MeshRenderer>>& renderers)
{
    // Without colours the paint the renderers have stays.
    if (!Tuning || m_Colors.empty())
        return;
    for (const auto& renderer : renderers)
        if (renderer)
            renderer->SetPropertyBlock(PaintedBlock(*renderer));
}

// Starts from the block the renderer already has, so its other properties survive the new colour.
// The result refers to one shared member that the next call overwrites, so it must be used before
// another renderer is asked for.
const engine::MaterialPropertyBlock& DrivableVehicle::PaintedBlock(const engine::MeshRenderer& renderer)
{
    renderer.GetPropertyBlock(m_PropertyBlock);
    m_PropertyBlock.SetColor(engine::Shader::ColorId(), GetVehicleColor());
    return m_PropertyBlock;
}

// Tries the owners in turn. A seated traffic driver removes the vehicle himself, else the pool
// takes it back, and only an object the pool refuses is destroyed.
void DrivableVehicle::DestroyVehicle()
{
    if (Traffic::TrafficDriver* driver = Traffic::SeatedIn<Traffic::TrafficDriver>(gameObject())) {
        driver->DestroyVehicle();
        return;
    }
    GlobalComponent::PoolManager* pool = Pool();
    if (pool && pool->ReturnToPool(&gameObject()))
        return;
    if (Managers::GameManager::ShowDebugs)
        engine::Log::Info("Shouldn't happen: Vehicle Destroy on DrivableVehicle");
    engine::Object::Destroy(&gameObject());
}

// The hero's last vehicle still counts as his while he walks to it, sits in it or gets in or out.
// oldController covers the time after GetOut until the controller has finished, so the vehicle
// does not vanish under him.
bool DrivableVehicle::HeroIsWithIt() const
{
    const Character::PlayerInteractionsManager* interactions = Character::PlayerInteractionsManager::Instance();
    if (!interactions || interactions->LastDrivableVehicle.Get() != this)
        return false;
    using Character::CharacterController::PlayerManager;
    return interactions->inVehicle || interactions->MovePlayerToVehicle || controller || oldController ||
           (PlayerManager::InstanceExists() && PlayerManager::Instance().IsGettingInOrOut());
}

// Without a sector manager nothing is removed; the hero's vehicle stays even outside the active
// sectors.
void DrivableVehicle::CheckSector()
{
    if (!GlobalComponent::SectorManager::InstanceExists() || HeroIsWithIt())
        return;
    if (!GlobalComponent::SectorManager::Instance().IsInActiveSector(transform().Position()))
        DestroyVehicle();
}

engine::Rigidbody* DrivableVehicle::MainRigidbody() const { return GetComponent<engine::Rigidbody>(); }

engine::Vector3 DrivableVehicle::BodyPosition() const
{
    const engine::Rigidbody* body = MainRigidbody();
    return body ? body->Position() : transform().Position();
}

VehicleList DrivableVehicle::QuestModel() const
{
    const VehicleSpecific* specific = VehicleSpecificPrefab.Get();
    return specific ? specific->Name : VehicleList::None;
}

// Found on first use and then kept. While none is found, each call searches the children again.
VehicleStatus* DrivableVehicle::GetVehicleStatus() const
{
    if (!vehStatus)
        vehStatus = gameObject().GetComponentInChildren<VehicleStatus>();
    return vehStatus.Get();
}

// Speed along the nose in km/h: 10 m/s forwards gives 36, the same in reverse gives -36, and a
// purely sideways slide gives 0.
float DrivableVehicle::Speed() const
{
    const engine::Rigidbody* body = MainRigidbody();
    return body ? Vector3::Dot(body->Velocity(), transform().Forward()) * 3.6f : 0.0f;
}

// A vehicle without a status gives its driver no protection.
bool DrivableVehicle::DriverIsVulnerable() const
{
    const VehicleStatus* status = GetVehicleStatus();
    return !status || !status->IsArmored;
}

// Counts the whole velocity, so a sideways slide or a fall also keeps people out, unlike Speed. A
// transformer cannot be entered at any speed.
bool DrivableVehicle::IsAbleToEnter() const
{
    const engine::Rigidbody* body = MainRigidbody();
    return (!body || body->Velocity().Magnitude() < MaxSpeedToEnter) && !isTransformer;
}

// Null is ignored rather than clearing the seat; the seat is emptied by OnDummyReturned or
// DrownDummyDriver.
void DrivableVehicle::SetDummyDriver(NPC::DummyDriver* driver)
{
    if (!driver)
        return;
    DummyDriver = driver;
    CurrentDriver = driver->DriverStatus;
    if (GlobalComponent::PoolManager* pool = Pool())
        pool->AddBeforeReturnEvent(driver, GlobalComponent::PoolManager::PoolEvent(this, &DrivableVehicle::OnDummyReturned));
}

// If this is the hero's last vehicle, CurrentDriver may be the hero by now, so only the dummy's
// reference goes. Otherwise the driver and the faction are cleared with it.
void DrivableVehicle::OnDummyReturned(engine::GameObject&)
{
    DummyDriver = nullptr;
    const Character::PlayerInteractionsManager* interactions = Character::PlayerInteractionsManager::Instance();
    if (!interactions || interactions->LastDrivableVehicle.Get() != this)
        ResetDriver();
}

// Compares the distances to two points one unit out along the right axis. With the centre at the
// origin and right at (1, 0, 0), the point (3, 0, 0) is 2 from one and 4 from the other, so the
// answer is true; an equal distance gives false.
bool DrivableVehicle::PointOnTheLeft(const Vector3& pointPosition) const
{
    const engine::Rigidbody* body = MainRigidbody();
    const Vector3 centre = body ? body->Position() : transform().Position();
    const Vector3 right = transform().Right();
    return Vector3::Distance(pointPosition, centre + right) < Vector3::Distance(pointPosition, centre - right);
}

// Point 1 serves toLeft and point 0 the other side. With a single point both sides use it, and
// with none, or an unset one, the vehicle's own position is returned.
Vector3 DrivableVehicle::GetExitPosition(bool toLeft) const
{
    const auto& points = VehiclePoints.EnterFromPositions;
    const engine::Transform* point = toLeft && points.size() > 1 ? points[1].Get() : points.empty() ? nullptr : points[0].Get();
    return point ? point->Position() : transform().Position();
}

// Tries the left, then the right, then above the vehicle, and writes an offset in each case. True
// means the left side is blocked, even if the right is free. The rays start at half the height, so
// a vehicle 3 high is tested 1.5 up.
bool DrivableVehicle::IsDoorBlockedOffset(int blockedLayerMask, const engine::Transform&, Vector3& offset,
                                          bool horizontalCheckOnly) const
{
    const engine::Transform& t = transform();
    const float height = VehicleSpecificPrefab ? VehicleSpecificPrefab->MaxHeight : 2.0f;
    const Vector3 origin = t.Position() + t.Up() * (height * 0.5f);
    bool blocked = engine::Physics::Raycast(origin, -t.Right(), ExitLeftMinDistance, blockedLayerMask);
    const auto& points = VehiclePoints.EnterFromPositions;
    // The ray can pass beside something standing at the door itself, so the door point gets a box
    // of its own. Raised by one unit, the box with its half height of 1 reaches from the point to
    // 2 above it.
    if (!blocked && !horizontalCheckOnly && !points.empty() && points[0])
        blocked = engine::Physics::CheckBox(points[0]->Position() + t.Up(), DoorBoxHalfExtents, t.Rotation(),
                                            blockedLayerMask);
    if (!blocked) {
        offset = -t.Right() * ExitLeftMinDistance;
        return false;
    }
    if (!engine::Physics::Raycast(origin, t.Right(), ExitRightMinDistance, blockedLayerMask))
        offset = t.Right() * ExitRightMinDistance;
    else
        offset = t.Up() * ExitUpMinDistance;
    return true;
}

// Exactly one of the two is active after a swap: the wheels while driven, the substitute collider
// once left. If either is not set, nothing is switched, so the vehicle never loses the only one it
// has.
void DrivableVehicle::ChangeSubstrate(bool isSubstrate)
{
    if (!Wheels || !VehicleSubstrateColider)
        return;
    Wheels->SetActive(!isSubstrate);
    VehicleSubstrateColider->SetActive(isSubstrate);
}

// Does nothing while a controller is held, so a second call cannot take another from the pool. The
// wheels are switched on before the controller's Init, which therefore finds them active.
void DrivableVehicle::Drive(Character::HitEntity* driver)
{
    if (!VehicleControllerPrefab || controller)
        return;
    ChangeSubstrate(false);
    if (VehicleStatus* status = GetVehicleStatus()) {
        // A vehicle placed in the scene rather than taken from a pool is set up on its first drive.
        if (!statusInitialized)
            status->Initialization(true, true);
        statusInitialized = true;
        status->SetCameraIgnoreCollision();
        // The vehicle takes its driver's side; GetOut and ResetDriver set it back to none.
        status->Faction = driver ? driver->Faction : Faction::NoneFaction;
    }
    if (engine::Rigidbody* body = MainRigidbody())
        body->SetVelocity(Vector3::Zero());
    auto& pool = GlobalComponent::PoolManager::Instance();
    VehicleController* taken = pool.GetFromPool<VehicleController>(*VehicleControllerPrefab);
    // The simple model comes back when the controller returns to the pool, by whichever route. The
    // handler holds its own reference to the model and not to the vehicle, and checks that the
    // model still exists.
    if (SimpleModel) {
        engine::Ref<engine::GameObject> model = SimpleModel;
        pool.AddBeforeReturnEvent(taken, engine::Delegate<engine::GameObject&>([model](engine::GameObject&) {
            if (model)
                model->SetActive(true);
        }));
    }
    taken->transform().SetParent(&transform(), false);
    taken->transform().SetLocalPosition(Vector3::Zero());
    taken->transform().SetLocalRotation(engine::Quaternion::Identity());
    // Set before Init, so whatever asks the vehicle for its controller during Init already gets
    // this one.
    controller = taken;
    taken->Init(*this);
    if (SimpleModel)
        SimpleModel->SetActive(false);
    // Taken over by the hero, the vehicle leaves the traffic for good.
    if (Traffic::TrafficDriver* trafficDriver = Traffic::SeatedIn<Traffic::TrafficDriver>(gameObject()))
        pool.ReturnToPool(trafficDriver);
    if (GlobalComponent::Qwest::IEvent* events = Events())
        events->GetIntoVehicleEvent(this);
    AnimateGetInOut = true;
}

// The controller moves to oldController because its DeInit reports the end through a callback.
// Until that comes, HeroIsWithIt still sees it, while the empty controller slot already marks the
// vehicle as not driven.
void DrivableVehicle::GetOut()
{
    CurrentDriver = nullptr;
    if (controller) {
        oldController = controller;
        controller = nullptr;
        oldController->DeInit([this] { OnControllerDeInit(); });
    }
    if (VehicleStatus* status = GetVehicleStatus()) {
        status->RemoveCameraIgnoreCollision();
        status->Faction = Faction::NoneFaction;
    }
}

// The end of getting out: the resting collider replaces the wheels, the controller goes back to
// the pool, and then the event is sent, with oldController already cleared.
void DrivableVehicle::OnControllerDeInit()
{
    ChangeSubstrate(true);
    if (oldController && GlobalComponent::PoolManager::InstanceExists())
        GlobalComponent::PoolManager::Instance().ReturnToPool(oldController.Get());
    oldController = nullptr;
    if (GlobalComponent::Qwest::IEvent* events = Events())
        events->GetOutVehicleEvent(this);
}

void DrivableVehicle::ResetDriver()
{
    CurrentDriver = nullptr;
    if (VehicleStatus* status = GetVehicleStatus())
        status->Faction = Faction::NoneFaction;
}

// Makes the vehicle a box that navigation paths go round. Returns false if it already has one, so
// a caller can tell whether it was the one to add it.
bool DrivableVehicle::AddObstacle()
{
    if (obstacle)
        return false;
    auto* added = gameObject().AddComponent<engine::NavigationObstacle>();
    added->shape = engine::NavigationObstacleShape::Box;
    added->carving = true;
    // Carves while moving as well, not just after coming to rest.
    added->carveOnlyStationary = false;
    const VehicleStatus* status = GetVehicleStatus();
    if (const auto* box = status ? status->GetComponent<engine::BoxCollider>() : nullptr) {
        const engine::Transform& source = box->transform();
        // The status's collider may sit on a child with its own place and scale, so the centre
        // goes through world space. The size is converted axis by axis: a width of 2 on a child
        // scaled 1.5, in a vehicle scaled 1, becomes 3. This fits a box whose axes line up with
        // the vehicle's.
        added->center = transform().InverseTransformPoint(source.TransformPoint(box->Center()));
        const Vector3 from = source.LossyScale(), to = transform().LossyScale();
        const Vector3 size = box->Size();
        added->size = Vector3(size.x * from.x / to.x, size.y * from.y / to.y, size.z * from.z / to.z);
    }
    obstacle = added;
    return true;
}

void DrivableVehicle::RemoveObstacle()
{
    if (engine::NavigationObstacle* carving = obstacle.Get()) {
        // Off at once; the component goes at the end of the frame.
        carving->SetEnabled(false);
        engine::Object::Destroy(carving);
    }
    obstacle = nullptr;
}

// The static list is shared by all vehicles and refilled on each call, so its contents must not be
// relied on afterwards. Motor torque and velocity are left as they are.
void DrivableVehicle::StopVehicle()
{
    // Into a kept list: traffic stops every car it places.
    static std::vector<engine::WheelCollider*> wheels;
    wheels.clear();
    gameObject().GetComponentsInChildren(wheels);
    for (engine::WheelCollider* wheel : wheels)
        wheel->SetBrakeTorque(BrakeTorqueOnStart);
}

// Sets where the body balances and how hard it is to turn. Without a point the centre of mass
// stays, but the inertia is still computed. The vehicle is turned straight for the measurement and
// turned back on the last line, so no early return may come between.
void DrivableVehicle::ApplyCenterOfMass(const engine::Transform* point)
{
    engine::Rigidbody* body = MainRigidbody();
    if (!body)
        return;
    if (point) {
        // The inverse transform takes the scale out and the product puts it back: a point 1 below
        // a vehicle scaled 2 is -0.5 locally and -1 after scaling.
        const Vector3 local = transform().InverseTransformPoint(point->Position());
        body->SetCenterOfMass(Vector3::Scale(local, transform().LocalScale()));
    }
    // The box is measured with the vehicle turned straight, so a turned vehicle gets the inertia of its own
    // length and width, not of the box round it as turned.
    const engine::Quaternion rotation = transform().Rotation();
    transform().SetRotation(engine::Quaternion::Identity());
    Vector3 size = Vector3::One();
    if (const VehicleStatus* status = GetVehicleStatus())
        if (const auto* collider = status->GetComponent<engine::Collider>())
            size = collider->GetBounds().Size();
    // The formula has the shape of a solid box's inertia: each axis takes the squares of the other
    // two sides. A size of (2, 1, 4) gives 17k, 20k and 5k. Without a collider the size is 1 on
    // each side, which gives 2k for all three.
    const float k = body->Mass() * MagicConstant;
    // A zero or negative component is replaced by the minimum, so the tensor has no empty axis.
    auto positive = [](float v) { return v > 0.0f ? v : MinInertia; };
    body->SetInertiaTensorRotation(engine::Quaternion::Identity());
    body->SetInertiaTensor({positive(k * (size.y * size.y + size.z * size.z)),
                            positive(k * (size.x * size.x + size.z * size.z)),
                            positive(k * (size.x * size.x + size.y * size.y))});
    // A spin gathered under the old tensor is not carried over to the new one.
    body->SetAngularVelocity(Vector3::Zero());
    transform().SetRotation(rotation);
}

void DrivableVehicle::FixedUpdate()
{
    verySlowUpdateProc.ProceedOnFixedUpdate();
    // Falls by 2 a second, so a timer set to 1 by a hit sound reaches zero after half a second. It
    // stops soon after passing -1 instead of falling for ever.
    if (hitTimer > -1.0f)
        hitTimer -= 2.0f * engine::Time::DeltaTime();
    if (WaterSensor) {
        // The height is read before the drowning calls, so they get this step's value. DeepInWater
        // comes from the routine and can lag by up to its waiting period.
        waterDepth = WaterSensor->CurrWaterSurfaceHeight();
        if (WaterSensor->InWater() && DeepInWater && CurrentDriver) {
            CurrentDriver->Drowning(waterDepth, 1.0f);
            if (GlobalComponent::Qwest::IEvent* events = Events())
                events->VehicleDrawingEvent(this);
        }
    }
    DrownDummyDriver();
    CheckLocationOnGround();
}

// Throws the NPC out once: clearing DummyDriver makes the next step return early, even if the
// water stays deep.
void DrivableVehicle::DrownDummyDriver()
{
    if (!DeepInWater || !DummyDriver)
        return;
    DummyDriver->DropRagdoll(nullptr, Vector3::Zero(), false, true, waterDepth);
    DummyDriver = nullptr;
    ResetDriver();
}

// Sounds come first, as even a contact too slow for damage can be heard. Beyond SpeedForImpact the
// damage grows in proportion: a closing speed of 10 with DamagePerSpeed at 2 deals 20. Only the
// first contact point is counted, so a wide contact does not multiply the damage.
void DrivableVehicle::OnCollisionEnter(const engine::Collision& collision)
{
    Effects(collision);
    if (collision.contacts.empty())
        return;
    const engine::ContactPoint& contact = collision.contacts.front();
    // The closing speed; bodies already parting (a negative speed) would heal, not hurt.
    const float impact = Vector3::Dot(collision.relativeVelocity, contact.normal);
    if (impact < SpeedForImpact)
        return;
    const int layer = collision.gameObject().Layer();
    const float damage = impact * DamagePerSpeed;
    // Another vehicle takes the damage here, and this one takes none for that contact. Its status
    // may sit below or above the object that was touched, so both directions are searched.
    if (layer == Layers().BigDynamic) {
        engine::GameObject& other = collision.gameObject();
        VehicleStatus* status = other.GetComponentInChildren<VehicleStatus>();
        if (!status)
            status = other.GetComponentInParent<VehicleStatus>();
        if (status)
            status->OnHit(Character::DamageType::Collision, CurrentDriver.Get(), damage, contact.point,
                          (contact.point - transform().Position()).Normalized(), 0.0f);
    }
    // Its own damage comes from fixed objects and the ground, and only if the template allows it.
    if (DamagingFromCollision && (Layers().Static(layer) || layer == Layers().Terrain))
        if (VehicleStatus* own = GetVehicleStatus())
            own->OnHit(Character::DamageType::Collision, CurrentDriver.Get(), damage, contact.point,
                       contact.normal.Normalized(), 0.0f);
    // Reached for fast contacts on any layer, whether or not damage was dealt above.
    CollisionSpecific(collision);
}

// Picks a sound by the layer that was touched; the ground makes none. The speed is taken without
// its sign, so parting bodies are heard too, unlike in the damage rule. Particles need a
// controller, so a vehicle nobody drives makes sounds but no particles.
void DrivableVehicle::Effects(const engine::Collision& collision)
{
    if (collision.contacts.empty())
        return;
    const int layer = collision.gameObject().Layer();
    const ContactLayers& layers = Layers();
    if (layer == layers.Terrain)
        return;
    Audio::PointSoundManager* sounds = Audio::PointSoundManager::Instance();
    if (!sounds)
        return;
    const engine::ContactPoint& contact = collision.contacts.front();
    const Vector3& point = contact.point;
    const float speed = std::abs(Vector3::Dot(collision.relativeVelocity, contact.normal));
    if (layer == layers.Character && speed > relativeSpeedForHitSmallDynamic) {
        const auto* hero = dynamic_cast<const Character::CharacterController::Player*>(
            collision.gameObject().GetComponentInParent<Character::HitEntity>());
        // A hero in his transformed shape sounds like a car hit by a car, not like a person.
        const bool transformer = hero && hero->IsTransformer && collision.gameObject().CompareTag("Player");
        sounds->PlaySoundAtPoint(point, transformer ? TypeOfSound::CarHitCar : TypeOfSound::CarHitHuman);
    } else if (layers.Static(layer)) {
        sounds->PlaySoundAtPoint(point, speed < relativeSpeedForStrongHit ? TypeOfSound::CarHit : TypeOfSound::StrongCarHit);
        if (controller)
            controller->Particles(collision);
    } else if ((layer == layers.BigDynamic && speed > relativeSpeedForHitSmallDynamic) || layer == layers.Default) {
        sounds->PlaySoundAtPoint(point, speed < relativeSpeedForStrongHit ? TypeOfSound::CarHitCar : TypeOfSound::StrongCarHit);
        if (controller)
            controller->Particles(collision);
    } else if (layer == layers.SmallDynamic && speed > relativeSpeedForHitBigDynamic) {
        // Small props share hitTimer, so a pile of them does not sound at every contact. Light
        // ones get the soft sound, ones without a body sound like fixed objects, and a prop with a
        // body at or above LightPropMass stays silent.
        const engine::Rigidbody* body = collision.rigidbody;
        if (body && body->Mass() < LightPropMass && hitTimer < 0.0f) {
            hitTimer = 1.0f;
            sounds->PlaySoundAtPoint(point, TypeOfSound::CarHitHuman);
        } else if (!body && hitTimer <= 0.0f) {
            hitTimer = 1.0f;
            sounds->PlaySoundAtPoint(point, speed < relativeSpeedForStrongHit ? TypeOfSound::CarHit : TypeOfSound::StrongCarHit);
            if (controller)
                controller->Particles(collision);
        }
    }
}

// Without a body to push or a source to pull towards, the rope has no effect.
void DrivableVehicle::Drag(const engine::RaycastHit& raycastHit, engine::Rigidbody* source)
{
    engine::Rigidbody* body = MainRigidbody();
    if (!body || !source)
        return;
    using Character::Abilities::RopeDragAbility;
    RopeDragAbility::Push(*body, DragDirectionMultiplier, DragUpMultiplier, RopeDragAbility::MovingTargetOffset(raycastHit),
                          raycastHit, *source);
}

// Lists what a template can set; run-time state such as the controller, the hit timer and the
// water height is left out.
void DrivableVehicle::Declare(engine::Declaration<DrivableVehicle>& d)
{
    d.Field("DebugLog", &DrivableVehicle::DebugLog)
        .Field("VehicleSubstrateColider", &DrivableVehicle::VehicleSubstrateColider)
        .Field("Wheels", &DrivableVehicle::Wheels)
        .Field("VehicleControllerPrefab", &DrivableVehicle::VehicleControllerPrefab)
        .Field("VehicleSpecificPrefab", &DrivableVehicle::VehicleSpecificPrefab)
        .Field("SoundsPrefab", &DrivableVehicle::SoundsPrefab)
        .Field("SimpleModel", &DrivableVehicle::SimpleModel)
        .Field("m_ColorIndex", &DrivableVehicle::m_ColorIndex)
        .Field("m_Renderers", &DrivableVehicle::m_Renderers)
        .Field("m_Colors", &DrivableVehicle::m_Colors)
        .Field("Tuning", &DrivableVehicle::Tuning)
        .Field("Acceleration", &DrivableVehicle::Acceleration)
        .Field("MaxSpeed", &DrivableVehicle::MaxSpeed)
        .Field("DamagePerSpeed", &DrivableVehicle::DamagePerSpeed)
        .Field("SpeedForImpact", &DrivableVehicle::SpeedForImpact)
        .Field("DamagingFromCollision", &DrivableVehicle::DamagingFromCollision)
        .Field("VehiclePoints", &DrivableVehicle::VehiclePoints)
        .Field("WaterSensor", &DrivableVehicle::WaterSensor)
        .Field("MaxAcceptableWaterHigh", &DrivableVehicle::MaxAcceptableWaterHigh)
        .Field("ToSitPositionLerpTic", &DrivableVehicle::ToSitPositionLerpTic)
        .Field("CurrentDriver", &DrivableVehicle::CurrentDriver)
        .Field("DummyDriver", &DrivableVehicle::DummyDriver)
        .Field("ExitRightMinDistance", &DrivableVehicle::ExitRightMinDistance)
        .Field("ExitLeftMinDistance", &DrivableVehicle::ExitLeftMinDistance)
        .Field("ExitUpMinDistance", &DrivableVehicle::ExitUpMinDistance);
}

} // namespace Game::Vehicle

ENGINE_REGISTER_TYPE(Game::Vehicle::DrivableVehicle);
