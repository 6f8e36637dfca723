#pragma once

#include "tests/src/combat/CombatTestWorld.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "src/props/ComplexPseudoDynamicObject.h"
#include "src/props/PDOHitEntity.h"
#include "src/props/PDOManager.h"
#include "src/props/PdoConfiguration.h"
#include "src/props/PseudoDynamicObject.h"

namespace prop_testing {

// The combat world with a prop configuration stepped by a PDO manager, and helpers to place props.
class PropTestWorld : public combat_testing::CombatTestWorld {
protected:
    PropTestWorld()
    {
        config = engine::Resources::Load<Game::GlobalComponent::PdoConfiguration>("Config/TestPdoConfiguration");
        engine::GameObject* managers = engine::GameObject::Create("PdoManager");
        managers->AddComponent<Game::GlobalComponent::PDOManager>()->m_PdoConfigs.push_back(config);
    }

    // A 1x1x1 box prop of type T standing at `position`, under `parent` when given.
    template <typename T = Game::GlobalComponent::PseudoDynamicObject>
    T* Prop(const std::string& name, const engine::Vector3& position, engine::GameObject* parent = nullptr)
    {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->SetActive(false);
        if (parent)
            object->transform().SetParent(&parent->transform());
        object->transform().SetPosition(position);
        object->AddComponent<engine::BoxCollider>();
        T* prop = object->AddComponent<T>();
        prop->m_Config = config;
        object->SetActive(true);
        return prop;
    }

    // A complex prop with 100 health and, when `broken` is given, that broken model.
    Game::GlobalComponent::ComplexPseudoDynamicObject* ComplexProp(const std::string& name, const engine::Vector3& position,
                                                                   engine::GameObject* broken = nullptr)
    {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->SetActive(false);
        object->transform().SetPosition(position);
        object->AddComponent<engine::BoxCollider>();
        auto* health = object->AddComponent<Game::GlobalComponent::PDOHitEntity>();
        health->Health.Setup(100.0f, 100.0f);
        auto* prop = object->AddComponent<Game::GlobalComponent::ComplexPseudoDynamicObject>();
        prop->m_Config = config;
        prop->_physModelPrefab = broken;
        object->SetActive(true);
        return prop;
    }

    // A dynamic body at `position` standing for whatever hits a prop.
    engine::Rigidbody* Body(const std::string& name, const engine::Vector3& position, float mass = 1000.0f)
    {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->transform().SetPosition(position);
        object->AddComponent<engine::BoxCollider>();
        auto* body = object->AddComponent<engine::Rigidbody>();
        body->SetMass(mass);
        body->SetUseGravity(false);
        return body;
    }

    Game::GlobalComponent::PdoConfiguration* config = nullptr;
};

} // namespace prop_testing
