#pragma once

#include <string>
#include <vector>

namespace engine {

class GameObject;

enum class LoadSceneMode { Single, Additive };

// A handle to a loaded (or loading) scene; reads as invalid once the scene is unloaded.
class Scene {
public:
    Scene() = default;
    explicit Scene(int handle) : handle(handle) {}

    bool IsValid() const;
    bool IsLoaded() const;
    const std::string& Name() const;
    int Handle() const { return handle; }
    int RootCount() const;
    std::vector<GameObject*> GetRootGameObjects() const;

    bool operator==(const Scene&) const = default;

private:
    int handle = 0;
};

} // namespace engine
