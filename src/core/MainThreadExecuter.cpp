#include "src/core/MainThreadExecuter.h"

#include "engine/core/TypeInfo.h"

namespace Game::GlobalComponent {

void MainThreadExecuter::Awake()
{
    if (instance) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    engine::GameObject::DontDestroyOnLoad(gameObject());
    instance = this;
}

void MainThreadExecuter::Run(Runnable runnable)
{
    std::lock_guard guard(lock);
    runnables.push_back(std::move(runnable));
}

void MainThreadExecuter::Update()
{
    // The lock is held only while one item is taken, never while it runs.
    for (int ran = 0; ran < RunsPerFrame; ++ran) {
        Runnable next;
        {
            std::lock_guard guard(lock);
            if (runnables.empty())
                return;
            next = std::move(runnables.front());
            runnables.pop_front();
        }
        next();
    }
}

void MainThreadExecuter::Declare(engine::Declaration<MainThreadExecuter>& d)
{
    d.Field("RunsPerFrame", &MainThreadExecuter::RunsPerFrame);
}

} // namespace Game::GlobalComponent

ENGINE_REGISTER_TYPE(Game::GlobalComponent::MainThreadExecuter);
