#include "src/core/PoolManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"
#include "engine/physics/Physics.h"
#include "engine/ui/RectTransform.h"
#include "src/core/GameManager.h"
#include "src/core/IInitable.h"
#include "src/core/NotInitializedException.h"
#include "src/core/ObjectKey.h"

#include <algorithm>
#include <cstring>

namespace Game::GlobalComponent {

namespace {
constexpr int RefillCount = 3;
} // namespace

void PoolManager::Refresh(PooledObject& item)
{
    const auto& components = item.object->Components();
    const bool unchanged = components.size() == item.componentCount &&
                           std::all_of(item.initables.begin(), item.initables.end(),
                                       [](const InitableEntry& entry) { return entry.component.Get() != nullptr; });
    if (unchanged)
        return;
    // Casting is the costly part of a take and a return, so it is done only when the components changed.
    item.keepsWorldPose = item.object->GetComponent<engine::ui::RectTransform>() == nullptr;
    item.initables.clear();
    // Each component once, in the order of the first recorded type it is (derived types included).
    std::vector<const engine::Component*> reached;
    for (const engine::TypeInfo* type : item.config->InitableComponents)
        for (const auto& component : components)
            if (component->Type().IsA(*type) && std::ranges::find(reached, component.get()) == reached.end()) {
                reached.push_back(component.get());
                item.initables.push_back({component.get(), dynamic_cast<IInitable*>(component.get())});
            }
    item.componentCount = components.size();
}

void PoolManager::TakingOrder::Append(PooledObject& item)
{
    item.previous = last;
    item.next = nullptr;
    (last ? last->next : first) = &item;
    last = &item;
}

void PoolManager::TakingOrder::Remove(PooledObject& item)
{
    (item.previous ? item.previous->next : first) = item.next;
    (item.next ? item.next->previous : last) = item.previous;
    item.previous = item.next = nullptr;
}

PoolManager::PoolManager()
    : slowUpdateProc([this] { ListItemsInUse(); }, 10.0f), autoFillUpdateProc([this] { AutoFill(); }, 0.6f)
{
    // Room for the returns a busy scene has waiting at once (each shot's sound), so the list does not grow in play.
    delayedReturns.reserve(64);
}

PoolManager& PoolManager::Instance()
{
    if (!instance)
        throw NotInitializedException("PoolManager");
    return *instance;
}

void PoolManager::Awake()
{
    if (!instance)
        instance = this;
}

void PoolManager::FixedUpdate()
{
    slowUpdateProc.ProceedOnFixedUpdate();
    autoFillUpdateProc.ProceedOnFixedUpdate();
}

void PoolManager::InitPoolingPrefab(engine::GameObject& prefab, int initialCount)
{
    const std::string& name = prefab.Name();
    if (storage.contains(name))
        return;
    if (name.find("(Clone)") != std::string::npos)
        throw std::invalid_argument("Prefab based objects are only allowed");

    PoolConfig& config = poolConfigsByName[name];
    config.Prefab = &prefab;
    config.InitialCount = initialCount;
    for (const auto& component : prefab.Components())
        if (dynamic_cast<IInitable*>(component.get()) &&
            std::find(config.InitableComponents.begin(), config.InitableComponents.end(), &component->Type()) ==
                config.InitableComponents.end())
            config.InitableComponents.push_back(&component->Type());

    engine::GameObject* wrapper = engine::GameObject::Create(name + "_Pool");
    wrapper->transform().SetParent(&transform());
    wrapper->transform().SetPosition(engine::Vector3::Zero());
    config.SetWrapper(wrapper);

    auto& pool = *storage.try_emplace(name).first;
    poolsByTemplate[ObjectKey(prefab.Id())] = &pool; // found so by its template from the first take on
    VacantList& vacant = pool.second;
    vacant.reserve(std::max(initialCount, 0));
    for (int i = 0; i < initialCount; ++i)
        vacant.push_back(CreateObject(config, vacant));
}

void PoolManager::FillPool(engine::GameObject& prefab, int count)
{
    InitPoolingPrefab(prefab, 0);
    VacantList& vacant = storage.at(prefab.Name());
    PoolConfig& config = poolConfigsByName.at(prefab.Name());
    int toAdd = std::max(count - static_cast<int>(vacant.size()) - config.ItemsInUse(), 0);
    // What the pool's queued refill would add tick by tick is made now as well.
    std::erase_if(fillRequests, [&](const PoolFillRequest& request) {
        if (request.VacantObjects != &vacant)
            return false;
        toAdd += request.ToFillCount;
        return true;
    });
    for (const PoolFillRequest fill{&vacant, &config, toAdd}; toAdd > 0 && CanGrow(fill); --toAdd)
        vacant.push_back(CreateObject(config, vacant));
}

PoolManager::PooledObject* PoolManager::CreateObject(PoolConfig& config, VacantList& vacant)
{
    // Room for every object of the pool in its vacant list and under its root, so neither grows as they come back.
    const std::size_t poolSize = static_cast<std::size_t>(config.ItemsInUse()) + vacant.size() + 1;
    vacant.reserve(poolSize);
    config.Wrapper()->transform().ReserveChildren(poolSize);
    engine::GameObject* object = engine::GameObject::Instantiate(*config.Prefab, &config.Wrapper()->transform());
    object->transform().SetPosition(engine::Vector3::Zero());
    object->SetActive(false);
    ++TotalItemsCount;
    PooledObject& record = records.emplace_back();
    const std::uint32_t slot = object->Id().slot;
    if (slot >= recordsBySlot.size())
        recordsBySlot.resize(slot + 1);
    recordsBySlot[slot] = &record;
    record.object = object;
    record.config = &config;
    record.vacant = &vacant;
    // What its first take would find and make (its set-up components, its events' room) is done while it is
    // made, so a first take in play allocates no more than any other.
    record.events = &eventProcessor.MakeList(*object);
    engine::Physics::MakeRoomFor(*object);
    Refresh(record);
    return &record;
}

engine::GameObject* PoolManager::GetFromPool(engine::GameObject& prefab, const engine::Vector3& position,
                                             const engine::Quaternion& rotation)
{
    return Take(PoolOf(prefab), position, rotation);
}

PoolManager::Pool& PoolManager::PoolOf(engine::GameObject& prefab)
{
    // A take's most common form: by the template, whose name is hashed only the first time.
    Pool*& known = poolsByTemplate[ObjectKey(prefab.Id())];
    if (!known) {
        auto found = storage.find(prefab.Name());
        if (found == storage.end()) {
            InitPoolingPrefab(prefab, 2);
            found = storage.find(prefab.Name());
        }
        known = &*found;
    }
    return *known;
}

engine::GameObject* PoolManager::GetFromPoolNotInitable(const std::string& poolName, const engine::Vector3& position,
                                                        const engine::Quaternion& rotation)
{
    const auto found = storage.find(poolName);
    if (found == storage.end())
        throw std::runtime_error("No such pool named " + poolName);
    return Take(*found, position, rotation);
}

engine::GameObject* PoolManager::Take(Pool& pool, const engine::Vector3& position, const engine::Quaternion& rotation)
{
    const std::string& poolName = pool.first;
    VacantList& vacant = pool.second;
    if (vacant.empty())
        CompleteFillRequest({&vacant, &poolConfigsByName.at(poolName), 1});
    if (vacant.empty())
        throw std::runtime_error("No such pool named " + poolName);

    PooledObject& item = *vacant.back();
    engine::GameObject& object = *item.object;
    PlaceTaken(item, position, rotation);

    item.inUse = true;
    ++item.take;
    activeItems.Append(item);
    item.debugTracked = IsDebug;
    if (IsDebug)
        item.takenAt = engine::Time::TimeSinceLevelLoad();
    vacant.pop_back();
    if (vacant.empty())
        fillRequests.push_back({&vacant, item.config, RefillCount});

    PoolConfig& config = *item.config;
    config.SetItemsInUse(config.ItemsInUse() + 1);
    object.SetActive(true);
    // By index, each checked: a set-up may add or destroy components.
    Refresh(item);
    const auto& initables = item.initables;
    for (std::size_t i = 0; i < initables.size(); ++i)
        if (initables[i].component)
            initables[i].initable->Init();
    ++ItemInUseCount;
    return &object;
}

void PoolManager::PlaceTaken(PooledObject& item, const engine::Vector3& position, const engine::Quaternion& rotation)
{
    // Out to the top of the scene keeping its size; where it was under the pool does not matter. Under a plain
    // root its own values are already its world ones.
    engine::Transform& transform = item.object->transform();
    if (HasPlainRoot(*item.config)) {
        transform.SetParent(nullptr, false);
    } else {
        const engine::Vector3 scale = transform.LossyScale();
        transform.SetParent(nullptr, false);
        transform.SetLocalScale(scale);
    }
    // At the top its own values are its world ones. Setting a rotation normalises it: a take asking for the
    // rotation of the last one, which the object still has, would set the very same value again.
    transform.SetLocalPosition(position);
    const auto same = [](const engine::Quaternion& a, const engine::Quaternion& b) {
        return std::memcmp(&a, &b, sizeof(engine::Quaternion)) == 0;
    };
    if (same(rotation, item.askedRotation) && same(transform.LocalRotation(), item.setRotation))
        return;
    transform.SetLocalRotation(rotation);
    item.askedRotation = rotation;
    item.setRotation = transform.LocalRotation();
}

int PoolManager::CompleteFillRequest(const PoolFillRequest& request)
{
    PoolConfig& config = *request.Config;
    if (config.ItemsInUse() >= config.MaximumCount) {
        WarnMaximum(config);
        return 0;
    }
    if (!CanGrow(request))
        return 0;
    request.VacantObjects->push_back(CreateObject(config, *request.VacantObjects));
    return 1;
}

bool PoolManager::CanGrow(const PoolFillRequest& request) const
{
    return static_cast<int>(request.VacantObjects->size()) + request.Config->ItemsInUse() < request.Config->MaximumCount;
}

void PoolManager::WarnMaximum(const PoolConfig& config) const
{
    engine::Log::Warning("PoolManager: pool, named {0} exceed maximum object count {1}", config.Prefab->Name(),
                         config.MaximumCount);
}

void PoolManager::AutoFill()
{
    // A pool that cannot grow would hold up the pools behind it for good: its request is dropped, and said so.
    while (!fillRequests.empty() && !CanGrow(fillRequests.front())) {
        const PoolConfig& config = *fillRequests.front().Config;
        engine::Log::Warning("PoolManager: pool, named {0} cannot grow beyond its maximum object count {1}; its "
                             "refill request is dropped",
                             config.Prefab->Name(), config.MaximumCount);
        fillRequests.erase(fillRequests.begin());
    }
    if (fillRequests.empty())
        return;
    PoolFillRequest& request = fillRequests.front();
    request.ToFillCount -= CompleteFillRequest(request);
    if (request.ToFillCount <= 0)
        fillRequests.erase(fillRequests.begin());
}

PoolManager::PooledObject* PoolManager::FindTaken(const engine::GameObject* poolingObject)
{
    if (!poolingObject)
        return nullptr;
    const engine::ObjectId id = poolingObject->Id();
    PooledObject* item = id.slot < recordsBySlot.size() ? recordsBySlot[id.slot] : nullptr;
    return item && item->inUse && item->object.Id() == id ? item : nullptr;
}

const PoolManager::PooledObject* PoolManager::FindTaken(const engine::GameObject* poolingObject) const
{
    return const_cast<PoolManager*>(this)->FindTaken(poolingObject);
}

bool PoolManager::HasPlainRoot(PoolConfig& config)
{
    // The root is the pool's own: nothing else reads or clears its changed flag.
    engine::Transform& root = config.Wrapper()->transform();
    if (!root.HasChanged())
        return config.plainRoot;
    // Exactly: a root nearly so would move its children by a hair.
    const engine::Vector3 p = root.Position();
    const engine::Vector3 s = root.LossyScale();
    const engine::Quaternion r = root.Rotation();
    config.plainRoot = p.x == 0.0f && p.y == 0.0f && p.z == 0.0f && s.x == 1.0f && s.y == 1.0f && s.z == 1.0f &&
                       r.x == 0.0f && r.y == 0.0f && r.z == 0.0f && r.w == 1.0f;
    root.SetHasChanged(false);
    return config.plainRoot;
}

void PoolManager::ParentToPool(PooledObject& item)
{
    // An interface element keeps its local layout (scale, rotation, box); anything else keeps its world pose,
    // which an object at the top of the scene moving under a plain root keeps as it is.
    engine::Transform& transform = item.object->transform();
    engine::Transform& root = item.config->Wrapper()->transform();
    const bool plain = HasPlainRoot(*item.config);
    transform.SetParent(&root, item.keepsWorldPose && !(plain && transform.Parent() == nullptr));
    if (plain)
        transform.SetLocalPosition(engine::Vector3::Zero());
    else
        transform.SetPosition(engine::Vector3::Zero());
}

bool PoolManager::ReturnToPool(engine::GameObject* poolingObject)
{
    if (!poolingObject)
        return false;
    PooledObject* item = FindTaken(poolingObject);
    if (!item)
        return poolingObject->transform().IsChildOf(transform());

    PoolEventProcessor::InvokeBeforeReturnToPoolEvents(*poolingObject, *item->events);
    poolingObject->SetActive(false);
    PoolConfig& config = *item->config;
    config.SetItemsInUse(config.ItemsInUse() - 1);
    Refresh(*item);
    const auto& initables = item->initables;
    for (std::size_t i = 0; i < initables.size(); ++i)
        if (initables[i].component)
            initables[i].initable->DeInit();

    item->inUse = false;
    item->debugTracked = false;
    activeItems.Remove(*item);
    item->vacant->push_back(item);
    ParentToPool(*item);
    --ItemInUseCount;
    return true;
}

bool PoolManager::ReturnToPoolWithDelay(engine::GameObject* poolingObject, float timeDelay)
{
    const PooledObject* item = FindTaken(poolingObject);
    if (!item)
        return false;
    delayedReturns.push_back({poolingObject, item->take, engine::Time::TimeAsDouble() + timeDelay});
    return true;
}

void PoolManager::Update()
{
    // The tolerance of the engine's timed waits, so a return falls due in the frame a routine's would.
    constexpr double Tolerance = 1e-6;
    const double now = engine::Time::TimeAsDouble() + Tolerance;
    for (std::size_t i = 0; i < delayedReturns.size();) {
        if (delayedReturns[i].due > now) {
            ++i;
            continue;
        }
        const DelayedReturn due = delayedReturns[i];
        delayedReturns[i] = delayedReturns.back();
        delayedReturns.pop_back();
        // Only the take this return was meant for: given back and taken again, the object has a new user.
        engine::GameObject* object = due.object.Get();
        const PooledObject* item = FindTaken(object);
        if (item && item->take == due.take)
            ReturnToPool(object);
    }
}

bool PoolManager::AddBeforeReturnEvent(engine::GameObject* poolingObject, PoolEvent poolEvent)
{
    PooledObject* item = FindTaken(poolingObject);
    if (!item)
        return false;
    PoolEventProcessor::AddBeforeReturnToPoolEvent(*item->events, std::move(poolEvent));
    return true;
}

bool PoolManager::AddBeforeReturnEventToHolder(engine::Component& component, const PoolEvent& poolEvent)
{
    for (engine::Transform* t = &component.transform(); t; t = t->Parent())
        if (AddBeforeReturnEvent(&t->gameObject(), poolEvent))
            return true;
    return false;
}

bool PoolManager::ResetToPrefab(engine::GameObject* poolingObject)
{
    const PooledObject* item = FindTaken(poolingObject);
    if (!item || !item->config->Prefab)
        return false;
    poolingObject->ResetFieldsTo(*item->config->Prefab);
    return true;
}

engine::GameObject* PoolManager::PrefabOf(const engine::GameObject* poolingObject) const
{
    const PooledObject* item = FindTaken(poolingObject);
    return item ? item->config->Prefab.Get() : nullptr;
}

PoolManager::PoolConfig* PoolManager::GetConfig(const std::string& poolName)
{
    const auto found = poolConfigsByName.find(poolName);
    return found != poolConfigsByName.end() ? &found->second : nullptr;
}

void PoolManager::ListItemsInUse()
{
    if (!IsDebug)
        return;
    DebugArray.clear();
    std::string text;
    for (const PooledObject* item = activeItems.first; item; item = item->next) {
        if (!item->debugTracked || !item->object)
            continue;
        DebugArray.emplace_back(item->object);
        text += fmt::format("{} {}\n", item->takenAt, item->object->Name());
    }
    if (Managers::GameManager::ShowDebugs)
        engine::Log::Info(text);
}

void PoolManager::Declare(engine::Declaration<PoolManager>& d) { d.Field("IsDebug", &PoolManager::IsDebug); }

} // namespace Game::GlobalComponent

ENGINE_REGISTER_TYPE(Game::GlobalComponent::PoolManager);
