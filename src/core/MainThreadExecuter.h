#pragma once

#include "engine/core/GameObject.h"

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>

namespace Game::GlobalComponent {

// Hands work from other threads (service callbacks) to the main thread, a few items per frame. One instance
// lives for the whole run, made at start-up before any scene or service could post; a later copy destroys
// itself.
class MainThreadExecuter : public engine::Component {
public:
    using Runnable = std::function<void()>;

    int RunsPerFrame = 5;

    // The executer, or none before it was created; callable from any thread.
    static MainThreadExecuter* Instance() { return instance.load(std::memory_order_acquire); }
    // The executer, made on an object of its own that survives scene loads when none exists. Main thread.
    static MainThreadExecuter& Create();

    // Queues an item; callable from any thread.
    void Run(Runnable runnable);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    static void Declare(engine::Declaration<MainThreadExecuter>& d);

private:
    // Set and cleared on the main thread, read from any: a plain pointer, since weak references resolve
    // through the object table, which only the main thread may touch.
    static inline std::atomic<MainThreadExecuter*> instance{nullptr};
    std::mutex lock;
    std::deque<Runnable> runnables;
};

} // namespace Game::GlobalComponent
