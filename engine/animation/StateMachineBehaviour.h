#pragma once

#include "engine/animation/AnimatorStateInfo.h"
#include "engine/core/TypeInfo.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Animator;

// Code attached to a controller state in data ("behaviours": ["ShootingAssistant"]). Each animator makes its own
// instances when it binds the controller. Enter runs when the state begins (also at the start of a transition
// into it), Update on every animator update while it plays (also while blending in or out), Exit when it has
// been left, Move in the animator's move step before root motion is applied.
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
    virtual void OnStateUpdate(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
    virtual void OnStateExit(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
    virtual void OnStateMove(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
};

// Behaviour types by name, registered by game code (ENGINE_REGISTER_BEHAVIOUR in the type's .cpp).
class StateMachineBehaviours {
public:
    using Factory = std::function<std::unique_ptr<StateMachineBehaviour>()>;
    static bool Register(const std::string& name, Factory factory);
    // Null (with a log line from the caller) for an unknown name.
    static std::unique_ptr<StateMachineBehaviour> Create(const std::string& name);
};

#define ENGINE_REGISTER_BEHAVIOUR(T, name)                                                                     \
    static const bool ENGINE_CONCAT(engineBehaviourRegistered_, __LINE__) =                                     \
        ::engine::StateMachineBehaviours::Register(name, [] { return std::unique_ptr<::engine::StateMachineBehaviour>(new T()); })

} // namespace engine
