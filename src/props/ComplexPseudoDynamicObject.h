#pragma once

#include "src/props/PseudoDynamicObject.h"

namespace Game::GlobalComponent {

class PDOHitEntity;

// A prop with health: impacts hurt it, and at death it is swapped for a pooled model of separate parts that
// is blown apart and given back to its pool a few seconds later.
class ComplexPseudoDynamicObject : public PseudoDynamicObject {
public:
    float _destroyDelay = 5.0f;
    engine::Ref<engine::GameObject> _physModelPrefab; // the broken-apart model's template
    engine::Ref<PDOHitEntity> HitEntity;
    bool _isDestroyable = true;
    float DamageCoeff = 1000.0f; // from the last hit's vector to the force that blows the model apart

    bool IsDead() const override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // The impact hurts the prop (never heals it), then the plain rule applies.
    void OnCollisionEnter(const engine::Collision& collision) override;

    static void Declare(engine::Declaration<ComplexPseudoDynamicObject>& d);

private:
    void OnDied();
};


} // namespace Game::GlobalComponent
