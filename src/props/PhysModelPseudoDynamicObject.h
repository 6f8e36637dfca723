#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/TypeOf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "src/core/IInitable.h"

#include <vector>

namespace engine {
class Rigidbody;
}

namespace Game::GlobalComponent {

// A part's local pose.
struct TransformData {
    engine::Vector3 Position;
    engine::Quaternion Rotation;
};

// The broken model of a complex prop, made of separate physics parts; they are blown apart, and stand still in
// their places again once the model is given back to its pool.
class PhysModelPseudoDynamicObject : public engine::Component, public IInitable {
public:
    std::vector<engine::Ref<engine::Rigidbody>> _pdoParts;

    // Pushes every part with `force`, as a force and as a torque.
    void Destroy(const engine::Vector3& force);

    void Start() override;
    void Init() override {}
    void DeInit() override;

    static void Declare(engine::Declaration<PhysModelPseudoDynamicObject>& d);

private:
    std::vector<TransformData> _initialTransformParts;
};

} // namespace Game::GlobalComponent
