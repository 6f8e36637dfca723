/*
 * Moves and turns transforms over time. MoveTo and RotateTo queue a tween that remembers where its
 * target stood at that moment; FixedUpdate steps the queue, runs the callbacks of finished tweens
 * and then removes them. The queue keeps its order, so of two position tweens on one transform the
 * newer has the last word in a step.
 */
#include "src/character/Tweener.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "src/core/CameraInstance.h"

#include <algorithm>

namespace Game::Character::Utils {

ENGINE_REGISTER_TYPE(Game::Character::Utils::Tweener);

bool Tween::Step(float dt)
{
    Timeout += dt;
    // Without a positive Time the tween jumps to its end in the first step. With Time 1 and steps
    // of 0.25 the fractions are 0.25, 0.5, 0.75 and 1, and the fourth step returns true. When the
    // target is gone, the clock still runs and the callback still comes.
    if (Transform)
        Apply(*Transform, engine::Mathf::Clamp01(Time > 0.0f ? Timeout / Time : 1.0f));
    return Timeout >= Time;
}

TweenPos::TweenPos(engine::Transform& target, const engine::Vector3& to, float time, OnFinish callback)
    : Tween(target, time, std::move(callback)), TargetPos(to), StartPos(target.Position())
{
}

void TweenPos::Apply(engine::Transform& target, float fraction)
{
    target.SetPosition(engine::Vector3::Lerp(StartPos, TargetPos, fraction));
}

TweenRot::TweenRot(engine::Transform& target, const engine::Quaternion& to, float time, OnFinish callback)
    : Tween(target, time, std::move(callback)), TargetRot(to), StartRot(target.Rotation())
{
}

void TweenRot::Apply(engine::Transform& target, float fraction)
{
    target.SetRotation(engine::Quaternion::Slerp(StartRot, TargetRot, fraction));
}

Tweener& Tweener::Instance()
{
    return instance ? *instance : CameraInstance::CreateInstance<Tweener>("Tweener");
}

void Tweener::Start() { instance = this; }

void Tweener::OnDestroy()
{
    // A second Tweener going away must not clear the slot of the one in use.
    if (instance == this)
        instance = nullptr;
}

void Tweener::MoveTo(engine::Transform& target, const engine::Vector3& targetPos, float time, Tween::OnFinish onFinish)
{
    tweens.push_back(std::make_unique<TweenPos>(target, targetPos, time, std::move(onFinish)));
}

void Tweener::RotateTo(engine::Transform& target, const engine::Quaternion& rotation, float time, Tween::OnFinish onFinish)
{
    tweens.push_back(std::make_unique<TweenRot>(target, rotation, time, std::move(onFinish)));
}

void Tweener::FixedUpdate()
{
    const float dt = engine::Time::DeltaTime();
    // By index: a callback may start a new tween, which then runs from the next step.
    const std::size_t count = tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The reference survives a callback that grows the vector, because the tween itself lives
        // on the heap behind its unique_ptr.
        Tween& tween = *tweens[i];
        if (!tween.Step(dt))
            continue;
        if (tween.callback)
            tween.callback();
        finishedTweens.push_back(&tween);
    }
    if (finishedTweens.empty())
        return;
    // Removal waits until the loop is over, so the indices above stay valid.
    std::erase_if(tweens, [this](const std::unique_ptr<Tween>& t) {
        return std::find(finishedTweens.begin(), finishedTweens.end(), t.get()) != finishedTweens.end();
    });
    finishedTweens.clear();
}

} // namespace Game::Character::Utils
