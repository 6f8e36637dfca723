#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "src/core/PoolEventProcessor.h"
#include "src/core/SlowUpdateProc.h"

#include <concepts>
#include <cstdint>
#include <deque>
#include <span>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
struct TypeInfo;
}

namespace Game::GlobalComponent {

class IInitable;

// The game scene's object pools, one per object template and named after it. Nothing that comes and goes
// during play is created or destroyed on demand: it is taken from its pool placed and active, and given back.
// Pools create objects ahead of use (their initial count, then one per refill tick); only an empty pool
// creates an object inside a take. The pool manager owns every object its pools made.
class PoolManager : public engine::Component {
    struct PooledObject;

public:
    using PoolEvent = PoolEventProcessor::PoolEvent;

    // The settings and counters of one pool.
    struct PoolConfig {
        engine::Ref<engine::GameObject> Prefab; // the template copied; its name is the pool's name
        int InitialCount = 2;
        int MaximumCount = 100;
        // The IInitable component types of the template, in its component order.
        std::vector<const engine::TypeInfo*> InitableComponents;

        engine::GameObject* Wrapper() const { return wrapper.Get(); }
        void SetWrapper(engine::GameObject* value) { wrapper = value; }
        int ItemsInUse() const { return itemsInUse; }
        void SetItemsInUse(int value) { itemsInUse = value; }

    private:
        friend class PoolManager;
        engine::Ref<engine::GameObject> wrapper; // the pool's root object; vacant objects are its children
        int itemsInUse = 0;
        bool plainRoot = false; // as last found
    };

    using VacantList = std::vector<PooledObject*>;

    // A queued refill of one pool.
    struct PoolFillRequest {
        VacantList* VacantObjects;
        PoolConfig* Config;
        int ToFillCount;
    };

    bool IsDebug = false;
    // The taken objects at the last debug listing, for inspection.
    std::vector<engine::Ref<engine::GameObject>> DebugArray;
    int TotalItemsCount = 0;
    int ItemInUseCount = 0;

    PoolManager();

    // The registered pool manager; throws "PoolManager is not initialized" when there is none.
    static PoolManager& Instance();
    static bool InstanceExists() { return static_cast<bool>(instance); }

    // Makes the template's pool with `initialCount` objects, unless a pool of that name exists.
    // Throws "Prefab based objects are only allowed" for a template that is itself a copy.
    void InitPoolingPrefab(engine::GameObject& prefab, int initialCount);
    void InitPoolingPrefab(engine::Component& prefab, int initialCount) { InitPoolingPrefab(prefab.gameObject(), initialCount); }

    // Makes the template's pool when there is none and brings it at once to `count` objects, taken and vacant
    // together, within its maximum; the refill it has queued is completed too. For loading: what play will take
    // is made before play, so no refill tick has to make it during play.
    void FillPool(engine::GameObject& prefab, int count);

    // Takes from the template's pool, making it (2 objects) on first use; placed, activated and initialised.
    engine::GameObject* GetFromPool(engine::GameObject& prefab, const engine::Vector3& position = engine::Vector3::Zero(),
                                    const engine::Quaternion& rotation = engine::Quaternion::Identity());
    // Takes from an existing pool by name; throws "No such pool named <name>" when there is none or it is
    // empty and at its maximum.
    engine::GameObject* GetFromPoolNotInitable(const std::string& poolName,
                                               const engine::Vector3& position = engine::Vector3::Zero(),
                                               const engine::Quaternion& rotation = engine::Quaternion::Identity());

    // The typed forms: the T component of the taken object.
    template <typename T>
        requires std::derived_from<T, engine::Component>
    T* GetFromPool(T& prefab, const engine::Vector3& position = engine::Vector3::Zero(),
                   const engine::Quaternion& rotation = engine::Quaternion::Identity())
    {
        return GetFromPool(prefab.gameObject(), position, rotation)->template GetComponent<T>();
    }
    template <typename T>
    T* GetFromPool(engine::GameObject& prefab, const engine::Vector3& position = engine::Vector3::Zero(),
                   const engine::Quaternion& rotation = engine::Quaternion::Identity())
    {
        if (!prefab.GetComponent<T>())
            throw std::invalid_argument(prefab.Name() + " has no component of the requested type");
        return GetFromPool(prefab, position, rotation)->template GetComponent<T>();
    }
    template <typename T>
    T* GetFromPoolNotInitable(const std::string& poolName, const engine::Vector3& position = engine::Vector3::Zero(),
                              const engine::Quaternion& rotation = engine::Quaternion::Identity())
    {
        return GetFromPoolNotInitable(poolName, position, rotation)->template GetComponent<T>();
    }

    // Gives a taken object back: true. An object that is already vacant gives true, anything else (none
    // included) false; neither changes anything.
    bool ReturnToPool(engine::GameObject* poolingObject);
    bool ReturnToPool(engine::Component* component) { return ReturnToPool(component ? &component->gameObject() : nullptr); }
    // Gives a taken object back after `timeDelay` seconds of game time; false when it is not taken. A return
    // that comes due after the object was given back (and perhaps taken again) does nothing. Returns wait in a
    // list the manager keeps, so a steady stream of them (a sound object per shot) allocates nothing.
    bool ReturnToPoolWithDelay(engine::GameObject* poolingObject, float timeDelay);
    bool ReturnToPoolWithDelay(engine::Component* component, float timeDelay)
    {
        return ReturnToPoolWithDelay(component ? &component->gameObject() : nullptr, timeDelay);
    }
    // Registers an event that runs once, just before the taken object next goes back; false when it is not taken.
    bool AddBeforeReturnEvent(engine::GameObject* poolingObject, PoolEvent poolEvent);
    bool AddBeforeReturnEvent(engine::Component* component, PoolEvent poolEvent)
    {
        return AddBeforeReturnEvent(component ? &component->gameObject() : nullptr, std::move(poolEvent));
    }
    // The same on the taken object that holds the component: its own or the nearest taken ancestor.
    bool AddBeforeReturnEventToHolder(engine::Component& component, const PoolEvent& poolEvent);

    // Sets the declared fields of a taken object's components back to its template's values, for users that
    // need the object to start clean (taking and returning leave fields as the last user left them); false
    // when the object is not taken from a pool.
    bool ResetToPrefab(engine::GameObject* poolingObject);

    // The template of the pool a taken object came from; none for anything else.
    engine::GameObject* PrefabOf(const engine::GameObject* poolingObject) const;

    // Fills `items` from the start with the T components of the taken objects, in taking order, skipping
    // objects without one; returns the number written.
    template <typename T>
    int GetItemInUse(std::span<T*> items) const
    {
        std::size_t written = 0;
        for (const PooledObject* item = activeItems.first; item && written < items.size(); item = item->next)
            if (engine::GameObject* object = item->object.Get())
                if (T* component = object->GetComponent<T>())
                    items[written++] = component;
        return static_cast<int>(written);
    }

    // A pool's settings, by name or by its template; none when there is no such pool.
    PoolConfig* GetConfig(const std::string& poolName);
    PoolConfig* GetConfig(const engine::GameObject& prefab) { return GetConfig(prefab.Name()); }

    void Awake() override;
    void FixedUpdate() override;
    // Gives back the objects whose delayed return has come due.
    void Update() override;

    static void Declare(engine::Declaration<PoolManager>& d);

private:
    // A pool: its name and its vacant list, as `storage` holds them.
    using Pool = std::pair<const std::string, VacantList>;
    // An IInitable component found on a pooled object, with the interface already cast.
    struct InitableEntry {
        engine::Ref<engine::Component> component;
        IInitable* initable;
    };
    // What the pool manager knows of one object it made, for the object's whole life.
    struct PooledObject {
        engine::Ref<engine::GameObject> object;
        PoolConfig* config;
        VacantList* vacant;
        bool inUse = false;
        std::uint64_t take = 0; // counts the takes, so a late delayed return can tell a new user from its own
        bool debugTracked = false;
        float takenAt = 0.0f;
        PooledObject* previous = nullptr;
        PooledObject* next = nullptr;
        // What takes and returns need of the object's components, as last found, and its component count then.
        std::vector<InitableEntry> initables; // its IInitable components
        bool keepsWorldPose = true;           // not an interface element, which keeps its local layout instead
        std::size_t componentCount = 0;
        PoolEventProcessor::EventList* events = nullptr; // its before-return events
        // The rotation its last take asked for, and what setting it made of it (normalised).
        engine::Quaternion askedRotation{0.0f, 0.0f, 0.0f, 0.0f};
        engine::Quaternion setRotation{0.0f, 0.0f, 0.0f, 0.0f};
    };
    // The taken objects in taking order, linked through their records.
    struct TakingOrder {
        PooledObject* first = nullptr;
        PooledObject* last = nullptr;
        void Append(PooledObject& item);
        void Remove(PooledObject& item);
    };

    // Takes the pool's last vacant object (creating one when it has none): the common part of every take form.
    engine::GameObject* Take(Pool& pool, const engine::Vector3& position, const engine::Quaternion& rotation);
    // The pool a take by template finds, without the template's name: `storage`'s entry, found by name once.
    Pool& PoolOf(engine::GameObject& prefab);
    // Out of the pool to the top of the scene at the pose.
    static void PlaceTaken(PooledObject& item, const engine::Vector3& position, const engine::Quaternion& rotation);
    PooledObject* CreateObject(PoolConfig& config, VacantList& vacant);
    // Finds the object's components of the recorded types (in the recorded order) and its kind of transform
    // again when its components have changed since they were last found.
    static void Refresh(PooledObject& item);
    // One object at most; the number added.
    int CompleteFillRequest(const PoolFillRequest& request);
    bool CanGrow(const PoolFillRequest& request) const;
    void WarnMaximum(const PoolConfig& config) const;
    // The pool's root is at the origin, unturned and unscaled: its children's own values are their world ones.
    // Found again only when the root (or what holds it) has moved since.
    static bool HasPlainRoot(PoolConfig& config);
    // Under the pool's root at the origin; uses what the return's refresh found of the object's components.
    static void ParentToPool(PooledObject& item);
    PooledObject* FindTaken(const engine::GameObject* poolingObject);
    const PooledObject* FindTaken(const engine::GameObject* poolingObject) const;
    // A delayed return: the object, the take it was meant for, and the game time it comes due.
    struct DelayedReturn {
        engine::Ref<engine::GameObject> object;
        std::uint64_t take;
        double due;
    };
    void AutoFill();
    void ListItemsInUse();

    static inline engine::Ref<PoolManager> instance;

    std::unordered_map<std::string, VacantList> storage;
    std::unordered_map<std::uint64_t, Pool*> poolsByTemplate; // by the templates' ids
    // Every object made, in making order: records never move, so the taking order and the vacant lists
    // hold them by address.
    std::deque<PooledObject> records;
    // The record of each object by its id's slot, so finding one hashes nothing; a slot reused by another
    // object still holds the old record until that object is made by a pool too (its id tells them apart).
    std::vector<PooledObject*> recordsBySlot;
    TakingOrder activeItems;
    std::unordered_map<std::string, PoolConfig> poolConfigsByName;
    std::vector<PoolFillRequest> fillRequests;
    std::vector<DelayedReturn> delayedReturns;
    PoolEventProcessor eventProcessor;
    SlowUpdateProc slowUpdateProc;
    SlowUpdateProc autoFillUpdateProc;
};

} // namespace Game::GlobalComponent
