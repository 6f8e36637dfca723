/*
 * Answers a scene handle's questions by looking its number up in the current runtime on each call,
 * so a handle holds no pointer that could dangle. With no runtime or no such scene, the answers
 * are false, zero or empty.
 */
#include "engine/core/Scene.h"

#include "engine/core/Runtime.h"
#include "engine/core/internal/RuntimeInternal.h"

namespace engine {

namespace {
Runtime::Internal::SceneData* Data(int handle) { return Runtime::Exists() ? Runtime::Current().Internals().FindScene(handle) : nullptr; }
} // namespace

bool Scene::IsValid() const { return Data(handle) != nullptr; }

bool Scene::IsLoaded() const
{
    auto* s = Data(handle);
    return s && s->loaded;
}

const std::string& Scene::Name() const
{
    static const std::string none;
    auto* s = Data(handle);
    return s ? s->name : none;
}

int Scene::RootCount() const
{
    auto* s = Data(handle);
    return s ? static_cast<int>(s->roots.Count()) : 0;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const
{
    auto* s = Data(handle);
    return s ? s->roots.ToVector() : std::vector<GameObject*>{};
}

} // namespace engine
