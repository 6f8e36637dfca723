/*
 * Drives the frame and the lives of objects, components and scenes. A step advances the clocks,
 * then walks a fixed table of stages, each followed by the systems that joined its phase.
 * Components reach those stages through queues: activation wakes and enables them, the start queue
 * runs their Start, and only then do they join the lists for the fixed, normal and late updates.
 * Destruction is mostly queued by id and carried out near the end of the frame, before the scene
 * work. Steps run guarded, with failures logged by name.
 */
#include "engine/core/Runtime.h"

#include "engine/core/internal/RuntimeInternal.h"

#include "engine/core/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTable.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {
// The runtime made last; each one remembers the one before it and puts it back when it goes, so
// runtimes must end in the reverse order of their making.
Runtime* current = nullptr;
constexpr double TimeTolerance = 1e-6; // float frame deltas summed in doubles
} // namespace

Runtime::Runtime() : previous(current)
{
    static std::uint64_t generations = 0;
    generation = ++generations;
    // Set before the internals and systems are made, so their constructors can already use
    // Current().
    current = this;
    internal = std::make_unique<Internal>(*this);
    for (const StandardSystems::Entry& standard : StandardSystems::All())
        AdoptSystem(standard.make(), standard.phases);
}

// Objects go first, while the assets and systems their teardown may use still exist, and Current()
// keeps answering with this runtime until all three are gone.
Runtime::~Runtime()
{
    internal->DestroyAllObjects();
    assets.reset();
    systems.clear();
    current = previous;
}

Runtime::Internal::Internal(Runtime& runtime) : runtime(runtime), clock(runtime.clock), routines(runtime.routines)
{
    SceneData& first = CreateScene("Untitled", "");
    first.loaded = true;
    activeScene = first.handle;
    SceneData& persistent = CreateScene("DontDestroyOnLoad", "");
    persistent.loaded = true;
    persistentScene = persistent.handle;
}

void Runtime::Internal::DestroyAllObjects()
{
    // Scenes first (their objects may still call into systems), then the persistent objects.
    while (!objects.empty()) {
        // The last object is looked up afresh each round, so objects made by the teardown itself
        // are destroyed as well.
        GameObject& last = *objects.back();
        GameObject* root = &last.transform().Root().gameObject();
        DestroyImmediate(*root);
        DestroyPending();
    }
}

Runtime& Runtime::Current()
{
    if (!current)
        throw std::logic_error("no engine runtime exists");
    return *current;
}

bool Runtime::Exists() { return current != nullptr; }

AssetStore& Runtime::Assets()
{
    if (!assets)
        assets = std::make_unique<AssetStore>();
    return *assets;
}

// Starts run twice: the second time catches components enabled during the fixed steps, so their
// Start comes before their first Update.
void Runtime::Step(float unscaledDelta)
{
    // The frame: each stage's own work, then the systems that joined its phase. FixedStep systems run inside
    // the fixed steps, after each step's FixedUpdate.
    struct Stage {
        void (Runtime::*work)();
        FramePhase phase;
    };
    static constexpr Stage frame[] = {
        {&Runtime::RunStarts, FramePhase::BeforePhysics},
        {&Runtime::RunFixedSteps, FramePhase::AfterPhysics},
        {&Runtime::RunStarts, FramePhase::BeforeUpdate},
        {&Runtime::RunUpdate, FramePhase::AfterUpdate},
        {nullptr, FramePhase::AnimatorMove},
        {nullptr, FramePhase::AnimatorIK},
        {&Runtime::RunLateUpdate, FramePhase::AfterLateUpdate},
        {nullptr, FramePhase::Render},
        {&Runtime::FinishFrame, FramePhase::EndOfFrame},
    };
    AdvanceClocks(unscaledDelta);
    for (const Stage& stage : frame) {
        if (stage.work)
            (this->*stage.work)();
        RunSystems(stage.phase);
    }
}

// A negative delta counts as 0. The cap applies before the time scale, and only to game time: a
// delta of 0.5 with a maximum of 0.1 and a scale of 0.5 moves time by 0.05 but unscaledTime by
// 0.5. It also limits how many fixed steps one long frame can bring on.
void Runtime::AdvanceClocks(float unscaledDelta)
{
    const float dt = std::max(0.0f, unscaledDelta);
    ++clock.frameCount;
    clock.unscaledDeltaTime = dt;
    clock.unscaledTime += dt;
    clock.realtime += dt;
    clock.deltaTime = std::min(dt, clock.maximumDeltaTime) * clock.timeScale;
    clock.time += clock.deltaTime;
}

void Runtime::RunStarts() { internal->RunStarts(); }

// Delayed calls and routines come after every Update, so they see what this frame's updates have
// done.
void Runtime::RunUpdate()
{
    internal->RunPhase(Phase::Update);
    routines.RunDueInvokes();
    routines.ResumeAfterUpdate();
}

void Runtime::RunLateUpdate() { internal->RunPhase(Phase::LateUpdate); }

// Destruction follows the routines, so what they ask to destroy goes in this same frame; scene
// work then starts with those objects gone.
void Runtime::FinishFrame()
{
    routines.ResumeAtEndOfFrame();
    internal->DestroyPending();
    internal->RunSceneWork();
}

void Runtime::StepFrames(int frames, float delta)
{
    for (int i = 0; i < frames; ++i)
        Step(delta);
}

// Spends game time in whole fixed steps and carries the rest over: with a step of 0.02, a frame of
// 0.05 runs two steps and leaves 0.01. The tolerance lets a remainder just short of a step,
// through rounding, count as one. A step length of 0 runs none, as the loop could otherwise never
// end.
void Runtime::RunFixedSteps()
{
    clock.fixedAccumulator += clock.deltaTime;
    while (clock.fixedDeltaTime > 0.0f && clock.fixedAccumulator + TimeTolerance >= clock.fixedDeltaTime) {
        clock.fixedAccumulator -= clock.fixedDeltaTime;
        clock.fixedTime += clock.fixedDeltaTime;
        clock.inFixedStep = true;
        internal->RunPhase(Phase::FixedUpdate);
        RunSystems(FramePhase::FixedStep);
        routines.ResumeAfterFixedStep();
        clock.inFixedStep = false;
    }
}

// The phase lists only point at the system, which `systems` owns. Within a phase, systems run in
// the order they were adopted.
void Runtime::AdoptSystem(std::unique_ptr<EngineSystem> system, std::span<const FramePhase> phases)
{
    for (FramePhase phase : phases)
        phaseSystems[static_cast<int>(phase)].push_back(system.get());
    systems.push_back(std::move(system));
}

void Runtime::RunSystems(FramePhase phase)
{
    // By index: a system may add another (made on first use) while its phase runs.
    auto& joined = phaseSystems[static_cast<int>(phase)];
    for (std::size_t i = 0; i < joined.size(); ++i)
        joined[i]->RunPhase(phase);
}

// Repeats until the queue is empty, so a component enabled by another's Start is started in the
// same call.
void Runtime::Internal::RunStarts()
{
    // The batch lives in a member so both lists keep their capacity; a Start that runs the starts itself (a
    // scene loaded at once) takes its own list.
    std::vector<Ref<Component>> nested;
    std::vector<Ref<Component>>& batch = startBatch.empty() ? startBatch : nested;
    while (!startQueue.empty()) {
        batch.swap(startQueue);
        for (auto& ref : batch) {
            Component* c = ref.Get();
            // Cleared even for a component that is no longer live, so enabling it later can queue
            // it again.
            if (c)
                c->startQueued = false;
            if (!c || !c->live || c->started)
                continue;
            // Set before the call, so a component that is disabled and enabled again within its
            // own Start is not queued for a second one.
            c->started = true;
            RunGuarded(*c, &Component::Start, "Start");
            // Start may have destroyed or disabled the component. A disabled one joins its update
            // lists when EnableComponent next runs for it.
            if (!ref || !c->live)
                continue;
            for (int p = 0; p < PhaseCount; ++p)
                if (c->type->runsPhase[p])
                    dispatch[p].Add(c);
        }
        batch.clear();
    }
}

// Both tables are indexed by the phase's value, so their order must match that of Phase.
void Runtime::Internal::RunPhase(Phase phase)
{
    static void (Component::*const steps[PhaseCount])() = {&Component::FixedUpdate, &Component::Update,
                                                          &Component::LateUpdate};
    static const char* const names[PhaseCount] = {"FixedUpdate", "Update", "LateUpdate"};
    const int p = static_cast<int>(phase);
    dispatch[p].Run([this, p](Component& c) { RunGuarded(c, steps[p], names[p]); });
}

void Runtime::Internal::RunGuarded(Component& component, void (Component::*step)(), const char* stepName)
{
    Guarded([&] { (component.*step)(); },
            [&](const char* what) { Log::Error("{}.{}: {}", component.Type().name, stepName, what); });
}

// Prototypes stay out of the object list, the component registry and the scene roots, so no pass
// over those meets them.
GameObject& Runtime::Internal::CreateObject(const std::string& name, int sceneHandle, bool prototype)
{
    auto object = std::unique_ptr<GameObject>(new GameObject(name, sceneHandle, prototype));
    GameObject& ref = *object;
    if (!prototype) {
        ref.runtimeIndex = objects.size();
        objects.push_back(std::move(object));
        components.Add(ref.transform());
        AddRoot(ref);
    } else {
        object.release(); // prototypes are owned by their template
    }
    return ref;
}

// Fills the gap with the last object instead of shifting the rest: taking index 2 of 5 moves the
// object at 4 to 2 and updates its runtimeIndex. The order of `objects` therefore means nothing.
std::unique_ptr<GameObject> Runtime::Internal::ReleaseObject(GameObject& object)
{
    const std::size_t index = object.runtimeIndex;
    std::unique_ptr<GameObject> owned = std::move(objects[index]);
    // When the object is itself the last, there is nothing to move, and its emptied slot must not
    // be read.
    if (index + 1 != objects.size()) {
        objects[index] = std::move(objects.back());
        objects[index]->runtimeIndex = index;
    }
    objects.pop_back();
    return owned;
}

// The transform, always an object's first component, has no lifecycle steps, and the registry tells its
// activity from its object's: activation passes it by, so a tree of bones costs little more than its objects.
void Runtime::Internal::Activate(GameObject& object)
{
    for (std::size_t i = 1; i < object.components.size(); ++i)
        PrefetchActivation(object.components[i].get());
    // All components are marked active before the first Awake runs, so an Awake that looks at its
    // siblings finds them active.
    for (std::size_t i = 1; i < object.components.size(); ++i)
        components.SetActive(*object.components[i], true);
    // The size and the object's activity are checked on each turn, because an Awake or OnEnable
    // may add components or deactivate the object.
    for (std::size_t i = 1; i < object.components.size() && object.activeInHierarchy; ++i) {
        Component& c = *object.components[i];
        if (!c.awoken) {
            // Set before the call, so Awake runs once even if it causes the object to be activated
            // again.
            c.awoken = true;
            Ref<Component> alive(c);
            RunGuarded(c, &Component::Awake, "Awake");
            if (!alive)
                continue;
        }
        if (c.enabled && object.activeInHierarchy)
            EnableComponent(c);
    }
}

void Runtime::Internal::Deactivate(GameObject& object)
{
    for (std::size_t i = 1; i < object.components.size(); ++i)
        PrefetchActivation(object.components[i].get());
    // The loop below passes the transform by, so its routines are stopped here.
    routines.StopAll(*object.components[0]);
    for (std::size_t i = 1; i < object.components.size(); ++i) {
        Component& c = *object.components[i];
        components.SetActive(c, false);
        DisableComponent(c);
        // Routines end with the object's activity, also those of components that were already
        // disabled. Disabling a single component does not stop its routines.
        routines.StopAll(c);
    }
}

// Live is set before OnEnable, so a nested call returns at once. A component not yet started joins
// its update lists from RunStarts, not here.
void Runtime::Internal::EnableComponent(Component& c)
{
    if (c.live || c.owner->prototype)
        return;
    c.live = true;
    if (c.type->definesOnEnable) {
        RunGuarded(c, &Component::OnEnable, "OnEnable");
        // OnEnable may have disabled the component again, and it must then not be queued.
        if (!c.live)
            return;
    }
    if (!c.started) {
        // Nothing to start and no step to join: started at once, as its turn in the start queue would do.
        if (!c.type->definesStart && !c.type->runsPhase[0] && !c.type->runsPhase[1] && !c.type->runsPhase[2]) {
            c.started = true;
            return;
        }
        // The flag keeps one queue entry for a component that is disabled and enabled again before
        // its start.
        if (!c.startQueued)
            startQueue.emplace_back(c);
        c.startQueued = true;
        return;
    }
    for (int p = 0; p < PhaseCount; ++p)
        if (c.type->runsPhase[p])
            dispatch[p].Add(&c);
}

// The component leaves its update lists before OnDisable runs. An entry in the start queue stays,
// and RunStarts skips it.
void Runtime::Internal::DisableComponent(Component& c)
{
    if (!c.live)
        return;
    c.live = false;
    for (int p = 0; p < PhaseCount; ++p)
        if (c.type->runsPhase[p])
            dispatch[p].Remove(&c);
    if (c.type->definesOnDisable)
        RunGuarded(c, &Component::OnDisable, "OnDisable");
}

void Runtime::Internal::RequestDestroy(Object& object, float delay)
{
    // The delay counts in scaled time, so it stands still while the time scale is 0. The object is
    // not marked yet, so a request without delay can still destroy it sooner.
    if (delay > 0.0f) {
        delayedDestroys.push_back({object.Id(), clock.time + delay});
        return;
    }
    if (object.destroyRequested)
        return;
    object.destroyRequested = true;
    destroyQueue.push_back(object.Id());
}

void Runtime::Internal::DestroyImmediate(Object& object)
{
    // Marked so that a request made during the destruction is not queued.
    object.destroyRequested = true;
    object.DestroyNow();
}

void Runtime::Internal::DestroyPending()
{
    for (auto it = delayedDestroys.begin(); it != delayedDestroys.end();) {
        if (it->dueTime <= clock.time + TimeTolerance) {
            // With no delay this adds only to destroyQueue, so the iterator stays valid and the
            // object is destroyed by the loop below in the same call.
            if (Object* o = Object::Resolve(it->id))
                RequestDestroy(*o, 0.0f);
            it = delayedDestroys.erase(it);
        } else {
            ++it;
        }
    }
    std::vector<ObjectId> nested;
    // As in RunStarts, a nested call finds the member batch in use and takes its own. Ids are
    // resolved one at a time, since an earlier destruction may have taken a later object with it.
    std::vector<ObjectId>& batch = destroyBatch.empty() ? destroyBatch : nested;
    while (!destroyQueue.empty()) {
        batch.swap(destroyQueue);
        for (ObjectId id : batch)
            if (Object* o = Object::Resolve(id))
                o->DestroyNow();
        batch.clear();
    }
}

void Runtime::Internal::SendToLiveComponents(const char* stepName, const std::function<void(Component&)>& send)
{
    for (std::size_t i = 0; i < objects.size(); ++i)
        for (auto& c : objects[i]->components)
            if (c->live)
                Guarded([&] { send(*c); }, [&](const char* what) { Log::Error("{}.{}: {}", c->Type().name, stepName, what); });
}

// Each system is guarded on its own, so one that fails does not keep the message from the others.
void Runtime::SendToSystems(const char* stepName, const std::function<void(EngineSystem&)>& send)
{
    for (std::size_t i = 0; i < systems.size(); ++i) {
        EngineSystem& system = *systems[i];
        Guarded([&] { send(system); }, [&](const char* what) {
            Log::Error("{}.{}: {}", DemangledTypeName(typeid(system)), stepName, what);
        });
    }
}

void Runtime::SendApplicationPause(bool paused)
{
    internal->SendToLiveComponents("OnApplicationPause", [paused](Component& c) { c.OnApplicationPause(paused); });
    SendToSystems("OnApplicationPause", [paused](EngineSystem& s) { s.OnApplicationPause(paused); });
}

void Runtime::SendApplicationFocus(bool focused)
{
    internal->SendToLiveComponents("OnApplicationFocus", [focused](Component& c) { c.OnApplicationFocus(focused); });
    SendToSystems("OnApplicationFocus", [focused](EngineSystem& s) { s.OnApplicationFocus(focused); });
}

void Runtime::SendApplicationQuit()
{
    internal->SendToLiveComponents("OnApplicationQuit", [](Component& c) { c.OnApplicationQuit(); });
    SendToSystems("OnApplicationQuit", [](EngineSystem& s) { s.OnApplicationQuit(); });
}

void Runtime::Internal::AnnounceSceneLoaded(Scene scene, LoadSceneMode mode)
{
    // Objects made in play without a parent (effects, bodies, pools' copies) join the scene's roots.
    constexpr std::size_t RootsAddedInPlay = 256;
    if (SceneData* s = FindScene(scene.Handle()))
        s->roots.MakeRoom(RootsAddedInPlay);
    // Systems hear of the scene before the listeners of sceneLoaded, which can count on the
    // systems being ready for it.
    runtime.SendToSystems("OnSceneLoaded", [scene](EngineSystem& s) { s.OnSceneLoaded(scene); });
    sceneLoaded.Invoke(scene, mode);
}

// --- scenes ---

Runtime::Internal::SceneData* Runtime::Internal::FindScene(int handle)
{
    for (auto& s : scenes)
        if (s->handle == handle)
            return s.get();
    return nullptr;
}

// Each scene is allocated on its own, so references to it stay valid while the list grows.
Runtime::Internal::SceneData& Runtime::Internal::CreateScene(const std::string& name, const std::string& path)
{
    auto scene = std::make_unique<SceneData>();
    scene->handle = nextSceneHandle++;
    scene->name = name;
    scene->path = path;
    scenes.push_back(std::move(scene));
    return *scenes.back();
}


void Runtime::Internal::AddRoot(GameObject& object)
{
    if (SceneData* s = FindScene(object.sceneHandle))
        s->roots.Add(object);
}

// The scene is found by the object's present sceneHandle, so an object changing scenes must be
// removed before that handle changes.
void Runtime::Internal::RemoveRoot(GameObject& object)
{
    if (SceneData* s = FindScene(object.sceneHandle))
        s->roots.Remove(object);
}

void Runtime::Internal::UnloadScene(int handle)
{
    SceneData* s = FindScene(handle);
    if (!s)
        return;
    // Cleared first, so code run by the destruction below already sees the scene as not loaded.
    s->loaded = false;
    while (!s->roots.Empty())
        DestroyImmediate(s->roots.Last());
    runtime.SendToSystems("OnSceneUnloaded", [handle](EngineSystem& s) { s.OnSceneUnloaded(Scene(handle)); });
    sceneUnloaded.Invoke(Scene(handle));
    // Looked up again by handle, because listeners may have added or removed scenes. The record is
    // kept until they have run, so they can still find it.
    scenes.erase(std::find_if(scenes.begin(), scenes.end(), [&](auto& p) { return p->handle == handle; }));
    // The first other loaded scene takes over, but never the persistent one; with none left, the
    // active handle becomes 0.
    if (activeScene == handle) {
        activeScene = 0;
        for (auto& other : scenes)
            if (other->loaded && other->handle != persistentScene) {
                activeScene = other->handle;
                break;
            }
    }
}

void Runtime::Internal::QueueSceneWork(std::function<bool()> work) { sceneWork.push_back(std::move(work)); }

void Runtime::Internal::RunSceneWork()
{
    // A piece of work returns true when finished; unfinished work runs again next frame.
    std::vector<std::function<bool()>> batch;
    // Swapped out so that work can queue more work while it runs; whatever it adds waits for the
    // next call.
    batch.swap(sceneWork);
    for (auto& work : batch)
        if (!work())
            sceneWork.push_back(std::move(work));
}

} // namespace engine
