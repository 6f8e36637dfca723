/*
 * Loads, unloads and finds the scenes of the current runtime. A load has two halves: ReadScene
 * checks the name and the file without touching the world, then BuildAndActivate unloads, builds
 * and announces, so a file that is refused leaves the present scenes standing. LoadSceneNow runs
 * both halves at once. The other loads and the unloads queue a function with the runtime, which
 * returns true when its work is over and false to be called again.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Data.h"
#include "engine/core/DevelopmentContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MessageText.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/internal/RuntimeInternal.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

namespace engine {

namespace {
std::string ScenePath(const std::string& name) { return Resources::FullPath("scenes/" + name + ".json"); }

class SceneOperation final : public AsyncOperation {
public:
    void Report(float value) { progress = value; }
    void Finish()
    {
        progress = 1.0f;
        done = true;
    }
};

void UnloadOthers(Runtime& runtime)
{
    // The handles are copied first, so no scene is unloaded while the scene list is being walked.
    std::vector<int> handles;
    for (auto& s : runtime.Internals().Scenes())
        if (s->handle != runtime.Internals().PersistentSceneHandle())
            handles.push_back(s->handle);
    for (int handle : handles)
        runtime.Internals().UnloadScene(handle);
}

// Reading the file and building its objects; activation is the second half.
struct PendingScene {
    // Filled by ReadScene and used by BuildAndActivate, which may run frames later; it must hold a
    // value by then.
    std::optional<DataDocument> document;
    std::unique_ptr<ObjectBuilder> builder;
    int handle = 0;
};

// The name is checked before a path is made from it. Go by the result, not by the document: a
// development scene is refused with its document already filled in.
bool ReadScene(const std::string& name, PendingScene& pending)
{
    if (!SceneManager::IsSceneName(name)) {
        Log::Error("{} is not a scene name: scenes are named without folders", Quoted(name));
        return false;
    }
    std::string error;
    pending.document = SceneManager::ReadSceneFile(name, error);
    if (!pending.document) {
        Log::Error("scene {} cannot be loaded: {}", Quoted(name), error);
        return false;
    }
    if (!ObjectBuilder::Builds(pending.document->Root())) {
        Log::Error("scene \"{}\" is a development scene, left out of this build", name);
        return false;
    }
    return true;
}

Scene BuildAndActivate(const std::string& name, LoadSceneMode mode, PendingScene& pending)
{
    Runtime& runtime = Runtime::Current();
    // Unloading comes before CreateScene, so the new scene is not among those collected.
    if (mode == LoadSceneMode::Single)
        UnloadOthers(runtime);
    Runtime::Internal::SceneData& data = runtime.Internals().CreateScene(name, ScenePath(name));
    const Scene previousActive(runtime.Internals().ActiveSceneHandle());
    // An additive scene becomes active only when there is no valid active scene.
    const bool becomesActive = mode == LoadSceneMode::Single || !Scene(runtime.Internals().ActiveSceneHandle()).IsValid();
    ObjectBuilder builder(false, data.handle, ScenePath(name));
    const DataNode objects = pending.document->Root().Get("objects");
    for (std::size_t i = 0; i < objects.Size(); ++i)
        if (builder.IsObjectNode(objects[i], "objects") && ObjectBuilder::Builds(objects[i]))
            builder.Build(objects[i], nullptr);
    // Fields are read in one pass after the whole list is built, so by then each object that will
    // be built exists.
    builder.ReadFields();
    // Set before Activate, together with the active handle, so code run by the activation already
    // finds the scene loaded and, where it applies, active.
    data.loaded = true;
    if (becomesActive) {
        runtime.Internals().SetActiveSceneHandle(data.handle);
        // TimeSinceLevelLoad counts from here; an additive scene that does not become active
        // leaves it running.
        runtime.Clocks().levelLoadTime = runtime.Clocks().time;
    }
    builder.Activate();
    const Scene scene(data.handle);
    if (becomesActive)
        Runtime::Current().Internals().activeSceneChanged.Invoke(previousActive, scene);
    Runtime::Current().Internals().AnnounceSceneLoaded(scene, mode);
    return scene;
}
} // namespace

Scene SceneManager::GetActiveScene() { return Scene(Runtime::Current().Internals().ActiveSceneHandle()); }

bool SceneManager::SetActiveScene(Scene scene)
{
    // A scene still being built is refused as well, since its loaded flag is not yet set. Choosing
    // the scene that is already active still sends the event.
    if (!scene.IsLoaded())
        return false;
    const Scene previous = GetActiveScene();
    Runtime::Current().Internals().SetActiveSceneHandle(scene.Handle());
    Runtime::Current().Internals().activeSceneChanged.Invoke(previous, scene);
    return true;
}

int SceneManager::SceneCount()
{
    int count = 0;
    Runtime& runtime = Runtime::Current();
    for (auto& s : runtime.Internals().Scenes())
        if (s->handle != runtime.Internals().PersistentSceneHandle())
            ++count;
    return count;
}

Scene SceneManager::GetSceneAt(int index)
{
    Runtime& runtime = Runtime::Current();
    // The index drops only on scenes that count, because && stops at the persistent one. With
    // persistent, A, B and index 1, A lowers it to 0 and B is returned. An index out of range
    // gives an invalid scene.
    for (auto& s : runtime.Internals().Scenes())
        if (s->handle != runtime.Internals().PersistentSceneHandle() && index-- == 0)
            return Scene(s->handle);
    return Scene();
}

// With several scenes of one name, the first in the list wins. The persistent scene is not skipped
// here, unlike in SceneCount and GetSceneAt.
Scene SceneManager::GetSceneByName(const std::string& name)
{
    for (auto& s : Runtime::Current().Internals().Scenes())
        if (s->name == name)
            return Scene(s->handle);
    return Scene();
}

bool SceneManager::IsSceneName(std::string_view name)
{
    // ".." is refused anywhere, so "a..b" is no scene name either. A zero byte is refused because
    // system calls would end the path there.
    return !name.empty() && name.find_first_of("/\\") == std::string_view::npos
           && name.find("..") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

bool SceneManager::SceneExists(const std::string& name)
{
    std::error_code error; // a name too long for the system, a folder that may not be read
    return IsSceneName(name) && std::filesystem::is_regular_file(ScenePath(name), error);
}

// Does not check the name itself; ReadScene calls IsSceneName first. A root object without
// "objects" passes, as a scene with nothing in it.
std::optional<DataDocument> SceneManager::ReadSceneFile(const std::string& name, std::string& error)
{
    const std::string path = ScenePath(name);
    std::optional<DataDocument> document = DataDocument::Load(path, &error);
    if (!document)
        return std::nullopt;
    const DataNode root = document->Root();
    if (!root.IsObject() || (root.Has("objects") && !root["objects"].IsArray())) {
        error = path + ": not a scene (an object with a list of \"objects\"), but " + root.Shown();
        return std::nullopt;
    }
    return document;
}

std::vector<std::string> SceneManager::SceneNames()
{
    std::vector<std::string> names;
    std::error_code error;
    // With the error code, a missing folder gives an empty list instead of an exception, and an
    // error midway ends the walk with the names found so far.
    for (std::filesystem::directory_iterator it(Resources::FullPath("scenes"), error), end; !error && it != end;
         it.increment(error)) {
        if (it->path().extension() != ".json")
            continue;
        // Development scenes are named only where they can be loaded.
        const std::optional<DataDocument> scene =
            DevelopmentContent::Included() ? std::nullopt : DataDocument::Load(it->path().string(), nullptr);
        // No document means either that development scenes are included, so files need not be
        // opened, or that this file failed to load. Both are listed.
        if (!scene || ObjectBuilder::Builds(scene->Root()))
            names.push_back(it->path().stem().string());
    }
    // Directory order is unspecified, so the sort makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

Scene SceneManager::LoadSceneNow(const std::string& name, LoadSceneMode mode)
{
    PendingScene pending;
    if (!ReadScene(name, pending))
        return Scene();
    return BuildAndActivate(name, mode, pending);
}

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode)
{
    Runtime::Current().Internals().QueueSceneWork([name, mode] {
        LoadSceneNow(name, mode);
        // True even when the load failed: the failure is logged and not tried again.
        return true;
    });
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode)
{
    auto operation = std::make_shared<SceneOperation>();
    auto pending = std::make_shared<PendingScene>();
    // The lambda changes its own copy, kept from one call to the next; this variable stays false.
    bool read = false;
    // First frame: read the file (progress 0.9); a later frame: activate once allowed.
    Runtime::Current().Internals().QueueSceneWork([operation, pending, name, mode, read]() mutable {
        if (!read) {
            read = true;
            if (!ReadScene(name, *pending)) {
                // A failed read also ends the operation, so waiting code goes on. Done therefore
                // does not prove that the scene was loaded.
                operation->Finish();
                return true;
            }
            operation->Report(0.9f);
            return false;
        }
        if (!operation->AllowSceneActivation())
            return false;
        BuildAndActivate(name, mode, *pending);
        operation->Finish();
        return true;
    });
    return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene scene)
{
    auto operation = std::make_shared<SceneOperation>();
    const int handle = scene.Handle();
    Runtime::Current().Internals().QueueSceneWork([operation, handle] {
        Runtime& runtime = Runtime::Current();
        runtime.Internals().UnloadScene(handle);
        operation->Finish();
        return true;
    });
    return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name)
{
    // The name is looked up now, not when the work runs, so a scene whose load is still queued is
    // not found. The operation finishes all the same.
    return UnloadSceneAsync(GetSceneByName(name));
}

Event<Scene, LoadSceneMode>& SceneManager::SceneLoaded() { return Runtime::Current().Internals().sceneLoaded; }
Event<Scene>& SceneManager::SceneUnloaded() { return Runtime::Current().Internals().sceneUnloaded; }
Event<Scene, Scene>& SceneManager::ActiveSceneChanged() { return Runtime::Current().Internals().activeSceneChanged; }

} // namespace engine
