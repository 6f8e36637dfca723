#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeOf.h"
#include "engine/math/Vector3.h"
#include "src/core/WeaponTypes.h"

namespace engine {
class Transform;
}

namespace Game::Combat {
class GunSFX;
}

namespace Game::Weapons {

// The scene's owner of the shared muzzle effects and of the bullet trace. A muzzle effect plays under the
// weapon that fired; the manager takes them back when the hero that carried them is replaced.
class WeaponManager : public engine::Component {
public:
    static constexpr float TracerDestroyTime = 1.0f;

    static WeaponManager* Instance() { return instance.Get(); }

    engine::Ref<Combat::GunSFX> GunShotSfx;
    engine::Ref<Combat::GunSFX> LaserShotSfx;
    engine::Ref<Combat::GunSFX> AlternativeLaserShotSfx;
    bool DoFlash = true;
    float FlashDuration = 0.1f;
    engine::Ref<engine::GameObject> chooseWeaponPanel;

    // Closes the weapon selection panel (resuming the game) when it has one.
    void CloseWeaponPanel() const;

    // Starts a flash and emits the kind's muzzle effect at the muzzle along its forward direction.
    void StartShootSFX(const engine::Transform& parent, ShotSFXType type);
    // Laser and AlternativeLaser have their own effects; every other kind is the gun's.
    Combat::GunSFX* GetShotSFX(ShotSFXType type) const;
    // The shared bullet trace from the muzzle along the shot.
    void StartTraceSfx(const engine::Transform& parent, const engine::GameObject* traceSfx,
                       const engine::Vector3& shootDirection, float traceLength) const;
    void StopShootSFX() { isFlashing = false; }
    // Ends the flash and takes the three muzzle effects back under the manager.
    void ResetShootSFX();

    bool IsFlashing() const { return isFlashing; }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    static void Declare(engine::Declaration<WeaponManager>& d);

private:
    static inline engine::Ref<WeaponManager> instance;
    float flashTimeout = 0.0f;
    bool isFlashing = false;
};

} // namespace Game::Weapons
