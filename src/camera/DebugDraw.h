#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/TypeOf.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include <array>
#include <cstdint>

namespace Game::Character::Utils {

// A development aid: up to 20 coloured spheres shown for a number of frames each.
class DebugDraw : public engine::Component {
public:
    static constexpr int MaxObjects = 20;

    // Whether the spheres are shown at all.
    static inline bool Enabled = true;

    struct DbgObject {
        engine::Ref<engine::GameObject> obj;
        std::int32_t timer = 0; // frames left; below 0 the sphere is hidden and the entry free
    };

    // The registered instance, made as "DebugDraw" under the camera root on first use.
    static DebugDraw& Instance();

    // Shows a sphere of diameter `scale` for `time` frames, in a free entry or else the one closest to expiring.
    void Sphere(const engine::Vector3& pos, float scale, const engine::Color& color, int time);

    const std::array<DbgObject, MaxObjects>& Objects() const { return dbgObjects; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    DbgObject& PickEntry();
    engine::GameObject& MakeSphere();

    static inline DebugDraw* instance = nullptr;
    engine::GameObject* debugRoot = nullptr;
    std::array<DbgObject, MaxObjects> dbgObjects;
};

} // namespace Game::Character::Utils
