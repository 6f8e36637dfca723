#pragma once

#include "engine/core/TypeOf.h"
#include "engine/math/Quaternion.h"

#include <functional>
#include <memory>
#include <vector>

namespace Game::Character::Utils {

// A timed change of one transform, advanced once per physics step.
class Tween {
public:
    using OnFinish = std::function<void()>;

    Tween(engine::Transform& target, float time, OnFinish callback)
        : Transform(&target), Time(time), callback(std::move(callback))
    {
    }
    virtual ~Tween() = default;
    // Adds `dt` to the elapsed time and moves the target; true once the tween has run its time.
    bool Step(float dt);

    engine::Ref<engine::Transform> Transform;
    float Time;
    float Timeout = 0.0f;
    OnFinish callback;

protected:
    virtual void Apply(engine::Transform& target, float fraction) = 0;
};

class TweenPos final : public Tween {
public:
    TweenPos(engine::Transform& target, const engine::Vector3& to, float time, OnFinish callback);
    engine::Vector3 TargetPos;
    engine::Vector3 StartPos;

protected:
    void Apply(engine::Transform& target, float fraction) override;
};

class TweenRot final : public Tween {
public:
    TweenRot(engine::Transform& target, const engine::Quaternion& to, float time, OnFinish callback);
    engine::Quaternion TargetRot;
    engine::Quaternion StartRot;

protected:
    void Apply(engine::Transform& target, float fraction) override;
};

// Runs timed position and rotation tweens in the physics step. Made on demand under the camera root. Tweens
// on the same transform are neither merged nor cancelled.
class Tweener : public engine::Component {
public:
    // The started instance, or a new one on "Tweener" under the camera root.
    static Tweener& Instance();

    void MoveTo(engine::Transform& target, const engine::Vector3& targetPos, float time, Tween::OnFinish onFinish = {});
    void RotateTo(engine::Transform& target, const engine::Quaternion& rotation, float time,
                  Tween::OnFinish onFinish = {});
    std::size_t Running() const { return tweens.size(); }

    void Start() override;
    void OnDestroy() override;
    void FixedUpdate() override;

private:
    static inline Tweener* instance = nullptr;
    std::vector<std::unique_ptr<Tween>> tweens;
    std::vector<Tween*> finishedTweens;
};

} // namespace Game::Character::Utils
