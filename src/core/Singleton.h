#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"

#include <cstdint>
#include <mutex>

namespace Game {

// Generic base of a component that exists once for the whole run. The first instance registers itself and
// survives scene loads; a later one destroys its whole object. Instance finds or makes one on demand, and
// answers none once the registered instance has been destroyed (the application is quitting).
template <typename T>
class Singleton : public engine::Component {
public:
    static T* Instance()
    {
        State& s = GetState();
        if (s.IsQuitting())
            return nullptr;
        std::lock_guard guard(s.lock);
        if (!s.instance) {
            s.instance = engine::FindObjectOfType<T>();
        }
        if (!s.instance) {
            const std::string shortName = engine::TypeOf<T>().name;
            T* made = nullptr;
            engine::GameObject* object = nullptr;
            if (engine::Resources::TemplateExists(shortName)) {
                object = engine::Resources::LoadTemplate(shortName)->Instantiate();
                made = object->GetComponent<T>();
            }
            if (!made) {
                object = engine::GameObject::Create();
                made = object->AddComponent<T>();
            }
            object->SetName("(singleton) " + shortName);
            s.instance = made;
        }
        return s.instance.Get();
    }

    static bool InstanceExists() { return static_cast<bool>(GetState().instance); }

    void Awake() override
    {
        State& s = GetState();
        if (s.instance && s.instance.Get() != this) {
            engine::Object::Destroy(&gameObject());
            return;
        }
        s.instance = static_cast<T*>(this);
        if (!transform().Parent())
            engine::GameObject::DontDestroyOnLoad(gameObject());
    }

    void OnDestroy() override
    {
        StopAllRoutines();
        State& s = GetState();
        if (s.instance.Get() == this)
            s.quittingRun = engine::Runtime::Current().Generation();
    }

private:
    struct State {
        engine::Ref<T> instance;
        std::recursive_mutex lock;
        std::uint64_t quittingRun = 0; // the run whose registered instance was destroyed
        bool IsQuitting() const
        {
            return quittingRun != 0 && engine::Runtime::Exists() && quittingRun == engine::Runtime::Current().Generation();
        }
    };
    static State& GetState()
    {
        static State state;
        return state;
    }
};

} // namespace Game
