#include "src/core/MainThreadExecuter.h"

#include "engine/core/TypeInfo.h"

namespace Game::GlobalComponent {

MainThreadExecuter& MainThreadExecuter::Create()
{
    if (MainThreadExecuter* existing = Instance())
        return *existing;
    return *engine::GameObject::Create("MainThreadExecuter")->AddComponent<MainThreadExecuter>();
}

void MainThreadExecuter::Awake()
{
    if (Instance()) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    engine::GameObject::DontDestroyOnLoad(gameObject());
    instance.store(this, std::memory_order_release);
}

void MainThreadExecuter::OnDestroy()
{
    MainThreadExecuter* self = this;
    instance.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
}

void MainThreadExecuter::Run(Runnable runnable)
{
    std::lock_guard guard(lock);
    runnables.push_back(std::move(runnable));
}

void MainThreadExecuter::Update()
{
    // The lock is held only while one item is taken, never while it runs. An item that throws ends this
    // frame's turn (the frame's guard logs it); the rest wait for the next frames.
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
