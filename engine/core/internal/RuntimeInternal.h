#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/core/DispatchList.h"
#include "engine/core/Object.h"
#include "engine/core/RootList.h"
#include "engine/core/Runtime.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Component;

// Asks for what activation reads of an object, a component or a transform: its virtual table pointer and the
// fields right after the `Object` header (a renderer's lists among them), the first 256 bytes. Issued for
// several objects ahead of their use, their cache misses overlap.
inline void PrefetchActivation(const Object* object)
{
    const char* start = reinterpret_cast<const char*>(object);
    __builtin_prefetch(start);
    __builtin_prefetch(start + 64);
    __builtin_prefetch(start + 128);
    __builtin_prefetch(start + 192);
    __builtin_prefetch(start + 255);
}

// The runtime's objects, scenes and the lists that step them, as the engine's object model and scene loading
// use them; game code never sees this side. Owned by the runtime, and steps with it.
class Runtime::Internal {
public:
    explicit Internal(Runtime& runtime);
    // Destroys the scenes' objects, then the persistent ones, while the systems still exist.
    void DestroyAllObjects();

    // --- used by the object model ---
    ComponentRegistry& Components() { return components; }
    GameObject& CreateObject(const std::string& name, int sceneHandle, bool prototype);
    void Activate(GameObject& object);
    void Deactivate(GameObject& object);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void RequestDestroy(Object& object, float delay);
    void DestroyImmediate(Object& object);
    void RunGuarded(Component& component, void (Component::*step)(), const char* stepName);
    std::unique_ptr<GameObject> ReleaseObject(GameObject& object);

    // --- scenes (read through SceneManager) ---
    struct SceneData {
        int handle = 0;
        std::string name;
        std::string path;
        bool loaded = false;
        RootList roots;
    };
    SceneData* FindScene(int handle);
    SceneData& CreateScene(const std::string& name, const std::string& path);
    const std::vector<std::unique_ptr<SceneData>>& Scenes() const { return scenes; }
    int ActiveSceneHandle() const { return activeScene; }
    void SetActiveSceneHandle(int handle) { activeScene = handle; }
    int PersistentSceneHandle() const { return persistentScene; }
    void AddRoot(GameObject& object);
    void RemoveRoot(GameObject& object);
    void UnloadScene(int handle);
    // Tells the systems, then the sceneLoaded handlers, that a scene has loaded.
    void AnnounceSceneLoaded(Scene scene, LoadSceneMode mode);
    // Loads and activates scenes requested during the frame; runs at the end of the frame.
    void QueueSceneWork(std::function<bool()> work);
    Event<Scene, LoadSceneMode> sceneLoaded;
    Event<Scene> sceneUnloaded;
    Event<Scene, Scene> activeSceneChanged;

    // --- the frame's steps (run by Runtime::Step) ---
    void RunStarts();
    void RunPhase(Phase phase);
    void DestroyPending();
    void RunSceneWork();
    // Application events go to every enabled component of an active object; one that throws is logged.
    void SendToLiveComponents(const char* stepName, const std::function<void(Component&)>& send);

private:
    Runtime& runtime;
    Clock& clock;
    RoutineScheduler& routines;
    ComponentRegistry components;
    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<std::unique_ptr<SceneData>> scenes;
    int activeScene = 0;
    int persistentScene = 0;
    int nextSceneHandle = 1;
    DispatchList dispatch[PhaseCount] = {DispatchList(0), DispatchList(1), DispatchList(2)};
    std::vector<Ref<Component>> startQueue;
    std::vector<Ref<Component>> startBatch; // the starts being run, swapped with the queue
    struct PendingDestroy {
        ObjectId id;
        double dueTime;
    };
    std::vector<ObjectId> destroyQueue;
    std::vector<ObjectId> destroyBatch; // the destroys being done, swapped with the queue
    std::vector<PendingDestroy> delayedDestroys;
    std::vector<std::function<bool()>> sceneWork;
};

} // namespace engine
