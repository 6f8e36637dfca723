#pragma once

#include "tests/engine/physics/PhysicsFixture.h"

#include "engine/math/Random.h"

// The physics test world with builders for ground, water volumes and sensing bodies, and the shared random
// stream seeded. Water volumes follow the level rule: the origin sits on the surface, the box hangs below it.
class SensorTestWorld : public PhysicsTest {
protected:
    SensorTestWorld() { engine::Random::InitState(20240611); }

    void Steps(int count, float delta = 0.02f) { runtime.StepFrames(count, delta); }

    // Solid ground whose top is at `centreOfTop`.
    engine::BoxCollider& Ground(const std::string& name, const engine::Vector3& centreOfTop, const engine::Vector3& size)
    {
        return SceneryBox(name, centreOfTop - engine::Vector3{0, size.y / 2, 0}, size, "Terrain");
    }
    // A water volume with its surface at `surface`, `size.y` deep.
    engine::BoxCollider& Water(const std::string& name, const engine::Vector3& surface, const engine::Vector3& size)
    {
        engine::BoxCollider& box = Trigger(name, surface, size, "Water");
        box.SetCenter({0, -size.y / 2, 0});
        return box;
    }
    // A kinematic body with a sphere at `position`, carrying component T; a trigger sphere hears solid colliders.
    template <typename T>
    T* Sensor(const std::string& name, const engine::Vector3& position, float radius = 0.2f, bool trigger = false)
    {
        engine::GameObject* o = engine::GameObject::Create(name);
        o->SetLayer(engine::Layers::NameToLayer("Character"));
        o->transform().SetPosition(position);
        auto* sphere = o->AddComponent<engine::SphereCollider>();
        sphere->SetRadius(radius);
        sphere->SetTrigger(trigger);
        o->AddComponent<engine::Rigidbody>()->SetKinematic(true);
        return o->AddComponent<T>();
    }
};
