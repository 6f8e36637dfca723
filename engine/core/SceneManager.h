#pragma once

#include "engine/core/AsyncOperation.h"
#include "engine/core/Event.h"
#include "engine/core/Scene.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class DataDocument;

// Loads and unloads the scenes under assets/scenes/<name>.json. A single load unloads every other scene
// (objects kept with DontDestroyOnLoad stay). Loads requested during a frame happen at the end of that frame.
class SceneManager {
public:
    static Scene GetActiveScene();
    static bool SetActiveScene(Scene scene);
    static int SceneCount();
    static Scene GetSceneAt(int index);
    static Scene GetSceneByName(const std::string& name);
    // A scene name is a file name under assets/scenes, never a path: no "/", "\" or "..", so nothing
    // outside that folder loads as a scene. Loads of other names are refused with a log line.
    static bool IsSceneName(std::string_view name);
    // False for a name that is not a scene name or whose file cannot be found or read; never throws.
    static bool SceneExists(const std::string& name);
    // The scene's file read and checked as a scene (an object whose "objects" is a list); nothing, with the
    // reason naming the file in `error`, when it is not one.
    static std::optional<DataDocument> ReadSceneFile(const std::string& name, std::string& error);
    // The scenes that can be loaded, sorted.
    static std::vector<std::string> SceneNames();

    static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // Reads the scene over the next frames; progress stops at 0.9 while activation is not allowed.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene scene);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);

    // Loads at once, outside the frame loop (start-up, tests). Invalid scene (with a log line) on failure.
    static Scene LoadSceneNow(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);

    static Event<Scene, LoadSceneMode>& SceneLoaded();
    static Event<Scene>& SceneUnloaded();
    static Event<Scene, Scene>& ActiveSceneChanged();
};

} // namespace engine
