#pragma once

#include "engine/animation/AnimatorStateInfo.h"
#include "engine/core/TypeInfo.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Animator;

// What data gives a state behaviour besides its name: every other member of its entry, as text
// ({"type": "PlaySoundOnAnimation", "sound": "Sounds/Land"}).
class StateBehaviourSettings {
public:
    // Empty when the entry does not give it.
    std::string_view Get(std::string_view name) const;
    void Set(std::string name, std::string value);
    bool Empty() const { return values.empty(); }

private:
    std::vector<std::pair<std::string, std::string>> values;
};

// Code attached to a controller state in data ("behaviours": ["ShootingAssistant"], or an entry with settings,
// {"type": "PlaySoundTypeOnAnimation", "soundType": "NormalLanding"}). Each animator makes its own
// instances when it binds the controller. Enter runs when the state begins (also at the start of a transition
// into it), Update on every animator update while it plays (also while blending in or out), Exit when it has
// been left, Move in the animator's move step before root motion is applied.
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    // Once, after it is made, with its entry's settings; `where` names the controller and state for messages.
    virtual void Configure(const StateBehaviourSettings&, std::string_view /*where*/) {}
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
