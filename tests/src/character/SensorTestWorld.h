#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Paths.h"
#include "engine/core/Runtime.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <string>

// A fresh runtime over the game's layer table and collision matrix, with builders for ground and water.
// Water volumes follow the level rule: the origin sits on the surface, the box hangs below it.
class SensorTestWorld : public ::testing::Test {
protected:
    SensorTestWorld()
    {
        engine::Paths::SetDataDirectory(CITY_ASSETS_DIR);
        engine::Layers::LoadDefaultTable();
        engine::Random::InitState(20240611);
    }
    ~SensorTestWorld() override
    {
        engine::Paths::SetDataDirectory({});
        engine::Layers::Reset();
    }

    void Steps(int count, float delta = 0.02f) { runtime.StepFrames(count, delta); }

    engine::BoxCollider& Box(const std::string& name, const engine::Vector3& position, const engine::Vector3& size,
                             const std::string& layer)
    {
        engine::GameObject* o = engine::GameObject::Create(name);
        o->transform().SetPosition(position);
        o->SetLayer(engine::Layers::NameToLayer(layer));
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        return *box;
    }
    // Solid ground whose top is at `top`.
    engine::BoxCollider& Ground(const std::string& name, const engine::Vector3& centreOfTop, const engine::Vector3& size)
    {
        return Box(name, centreOfTop - engine::Vector3{0, size.y / 2, 0}, size, "Terrain");
    }
    // A water volume with its surface at `surface` and `depth` deep.
    engine::BoxCollider& Water(const std::string& name, const engine::Vector3& surface, const engine::Vector3& size)
    {
        engine::BoxCollider& box = Box(name, surface, size, "Water");
        box.SetCenter({0, -size.y / 2, 0});
        box.SetTrigger(true);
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

    engine::Runtime runtime;
};
