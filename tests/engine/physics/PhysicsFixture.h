/*
 * Shared ground for the physics tests: a fixture that points the engine at the game's data and
 * loads its layer table for each test, and a component that writes down the contacts it is told
 * of. A test builds its scene with the helpers, advances it with `Steps`, then reads the poses or
 * the recorder's lists.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Paths.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "support/SceneryBuilders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A fresh runtime over the game's own settings (layer table, collision matrix), with builders for small scenes.
class PhysicsTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so `runtime` already exists when the settings are
    // put in place; the destructor's body likewise resets them while it is still alive.
    PhysicsTest()
    {
        engine::Paths::SetDataDirectory(CITY_ASSETS_DIR);
        engine::Layers::LoadDefaultTable();
    }
    ~PhysicsTest() override
    {
        engine::Paths::SetDataDirectory({});
        engine::Layers::Reset();
    }

    // Each frame lasts 0.02 s, so Steps(50) plays one second.
    void Steps(int count) { runtime.StepFrames(count, 0.02f); }

    // Centred at y = -0.5 and 1 thick, so its top lies at y = 0 and it reaches 20 each way along x
    // and z.
    engine::BoxCollider& Floor() { return SceneryBox("Floor", {0, -0.5f, 0}, {40, 1, 40}, "Terrain"); }
    engine::BoxCollider& Trigger(const std::string& name, const engine::Vector3& position, const engine::Vector3& size,
                                 const std::string& layer = "Default")
    {
        engine::BoxCollider& box = SceneryBox(name, position, size, layer);
        box.SetTrigger(true);
        return box;
    }
    engine::Rigidbody& Ball(const std::string& name, const engine::Vector3& position, float radius = 0.5f)
    {
        engine::GameObject* o = engine::GameObject::Create(name);
        o->transform().SetPosition(position);
        o->AddComponent<engine::SphereCollider>()->SetRadius(radius);
        return *o->AddComponent<engine::Rigidbody>();
    }
    engine::Rigidbody& Crate(const std::string& name, const engine::Vector3& position)
    {
        engine::BoxCollider& box = SceneryBox(name, position, {1, 1, 1});
        return *box.gameObject().AddComponent<engine::Rigidbody>();
    }

    engine::Runtime runtime;
};

// Records the physics callbacks its object receives.
class ContactRecorder : public engine::Component {
public:
    // Enters and exits share this list in the order they arrive, as "TriggerEnter Walker".
    std::vector<std::string> log;
    std::vector<engine::Collision> collisions;
    void OnTriggerEnter(engine::Collider& other) override { log.push_back("TriggerEnter " + other.gameObject().Name()); }
    void OnTriggerStay(engine::Collider& other) override { stays.push_back(other.gameObject().Name()); }
    void OnTriggerExit(engine::Collider& other) override { log.push_back("TriggerExit " + other.gameObject().Name()); }
    void OnCollisionEnter(const engine::Collision& c) override
    {
        log.push_back("CollisionEnter " + c.gameObject().Name());
        collisions.push_back(c);
    }
    void OnCollisionExit(const engine::Collision& c) override { log.push_back("CollisionExit " + c.gameObject().Name()); }
    // One name per call, repeats included, kept apart so they don't crowd `log`.
    std::vector<std::string> stays;
};
