#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/TypeOf.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {
class MeshRenderer;
}

namespace Game::Character::Extras {

// A ground marker showing where a strategy or role-play command points; it pulses twice when placed. The
// marker is a cone of light from `Distance` above the point: its field of view sets the size of the lit
// disc, drawn by the flat renderer on this object or a child, which is kept on the ground.
class RTSProjector final : public engine::Component {
public:
    float AnimTimeout = 1.0f;
    float Distance = 5.0f;
    float FovMax = 30.0f;
    float FovMin = 10.0f;

    static RTSProjector* Instance() { return instance.Get(); }

    void Enable();
    void Disable();
    void Project(const engine::Vector3& pos, const engine::Color& color);
    float FieldOfView() const { return fieldOfView; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    static void Declare(engine::Declaration<RTSProjector>& d);

private:
    void SetFieldOfView(float degrees);

    static inline engine::Ref<RTSProjector> instance;
    engine::Ref<engine::MeshRenderer> projector;
    float fieldOfView = 0.0f;
    float timeout = 0.0f;
};

} // namespace Game::Character::Extras
