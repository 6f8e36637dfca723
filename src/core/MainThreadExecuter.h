#pragma once

#include "engine/core/GameObject.h"

#include <deque>
#include <functional>
#include <mutex>

namespace Game::GlobalComponent {

// Hands work from other threads (service callbacks) to the main thread, a few items per frame. One instance
// lives for the whole run; a later copy destroys itself.
class MainThreadExecuter : public engine::Component {
public:
    using Runnable = std::function<void()>;

    int RunsPerFrame = 5;

    // The executer, or none before it was created.
    static MainThreadExecuter* Instance() { return instance.Get(); }

    // Queues an item; callable from any thread.
    void Run(Runnable runnable);

    void Awake() override;
    void Update() override;

    static void Declare(engine::Declaration<MainThreadExecuter>& d);

private:
    static inline engine::Ref<MainThreadExecuter> instance;
    std::mutex lock;
    std::deque<Runnable> runnables;
};

} // namespace Game::GlobalComponent
