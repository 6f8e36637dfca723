/*
 * Builds the object that the animator tests play clips on and gives them places to see the
 * results. MakeFigure hangs the bones under a root with Child, adds the two receiving components,
 * and then sets the animator's controller and avatar. The tests reach bones by their path of
 * names, so renaming or moving one breaks them.
 */
#pragma once

#include "engine/animation/AnimatedProperties.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <string>
#include <vector>

// A small figure for the animator tests: hips with two thighs, a chest with a head and a left arm, the
// components that receive its clips' events and animated property, and an animator on the root.
namespace animator_test {

// Declare makes the method callable by name. Footstep reads the event being fired, which is null
// at other times, so it must be called from an event alone.
class FootstepListener final : public engine::Component {
public:
    static void Declare(engine::Declaration<FootstepListener>& d) { d.Operation("Footstep", &FootstepListener::Footstep); }
    void Footstep() { steps.push_back(GetComponent<engine::Animator>()->FiringEvent()->intParameter); }
    std::vector<int> steps;
};

class Glow final : public engine::Component, public engine::AnimatedProperties {
public:
    // Hands out the address of the field for the animator to write to, and null for a name it
    // doesn't have.
    float* AnimatedFloat(const std::string& property) override { return property == "glow" ? &glow : nullptr; }
    float glow = 0.25f;
};

inline engine::Transform& Child(engine::Transform& parent, const char* name, const engine::Vector3& local)
{
    engine::GameObject* object = engine::GameObject::Create(name);
    object->transform().SetParent(&parent, false);
    object->transform().SetLocalPosition(local);
    return object->transform();
}

inline engine::Animator& MakeFigure(const char* controller)
{
    engine::GameObject* figure = engine::GameObject::Create("Figure");
    engine::Transform& hips = Child(figure->transform(), "hips", {0, 1, 0});
    Child(hips, "thigh.L", {-0.1f, -0.5f, 0});
    Child(hips, "thigh.R", {0.1f, -0.5f, 0});
    engine::Transform& chest = Child(hips, "chest", {0, 0.5f, 0});
    Child(chest, "head", {0, 0.5f, 0});
    // The left arm runs along -x at height 1 + 0.5 = 1.5, its hand ending at x = -0.2 - 0.3 - 0.3
    // = -0.8.
    engine::Transform& arm = Child(chest, "arm.L", {-0.2f, 0, 0});
    engine::Transform& forearm = Child(arm, "forearm.L", {-0.3f, 0, 0});
    Child(forearm, "hand.L", {-0.3f, 0, 0});
    figure->AddComponent<FootstepListener>();
    figure->AddComponent<Glow>();
    auto* animator = figure->AddComponent<engine::Animator>();
    animator->SetController(controller);
    animator->SetAvatar("Animation/Figure");
    return *animator;
}

} // namespace animator_test
