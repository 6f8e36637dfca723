/*
 * Gives weapons one shared place for shot effects: it picks the muzzle effect for a kind of shot,
 * emits it at the muzzle and keeps a short flash state. StartShootSFX starts the flash, Update
 * counts it down frame by frame, and StopShootSFX or ResetShootSFX ends it early. Awake publishes
 * the manager through Instance.
 */
#include "src/weapons/WeaponManager.h"

#include "src/weapons/ChooseWeaponPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"
#include "src/combat/PointEffects.h"

namespace Game::Weapons {

// The result is null when the chosen effect is not set, so callers have to test it.
Combat::GunSFX* WeaponManager::GetShotSFX(ShotSFXType type) const
{
    switch (type) {
    case ShotSFXType::Laser:
        return LaserShotSfx.Get();
    case ShotSFXType::AlternativeLaser:
        return AlternativeLaserShotSfx.Get();
    default:
        return GunShotSfx.Get();
    }
}

void WeaponManager::StartShootSFX(const engine::Transform& parent, ShotSFXType type)
{
    flashTimeout = FlashDuration;
    isFlashing = true;
    if (Combat::GunSFX* effect = GetShotSFX(type))
        effect->Emit(parent.Position(), parent.Forward());
}

// The trace object and the length are accepted but not used; the start point and direction alone
// shape the trace.
void WeaponManager::StartTraceSfx(const engine::Transform& parent, const engine::GameObject*,
                                  const engine::Vector3& shootDirection, float) const
{
    if (Combat::TraceSFX* trace = Combat::TraceSFX::Instance())
        trace->Emit(parent.Position(), shootDirection);
}

void WeaponManager::ResetShootSFX()
{
    StopShootSFX();
    for (const auto* ref : {&GunShotSfx, &LaserShotSfx, &AlternativeLaserShotSfx})
        if (Combat::GunSFX* effect = ref->Get())
            effect->transform().SetParent(&transform());
}

void WeaponManager::Awake() { instance = this; }

void WeaponManager::OnDestroy()
{
    // A newer manager may have replaced this one in Awake, and its registration must survive this
    // destruction.
    if (instance.Get() == this)
        instance = nullptr;
}

void WeaponManager::Update()
{
    if (!DoFlash || !isFlashing)
        return;
    // A new shot sets the full time again. With 0.1 s and frames of 0.04 s the rest is 0.06, 0.02,
    // then -0.02, so the flash ends in the third frame.
    flashTimeout -= engine::Time::DeltaTime();
    if (flashTimeout < 0.0f)
        isFlashing = false;
}

void WeaponManager::CloseWeaponPanel() const
{
    if (engine::GameObject* panel = chooseWeaponPanel.Get())
        if (auto* choose = panel->GetComponent<ChooseWeaponPanel>())
            choose->ClosePanel();
}

void WeaponManager::Declare(engine::Declaration<WeaponManager>& d)
{
    d.Field("GunShotSfx", &WeaponManager::GunShotSfx)
        .Field("LaserShotSfx", &WeaponManager::LaserShotSfx)
        .Field("AlternativeLaserShotSfx", &WeaponManager::AlternativeLaserShotSfx)
        .Field("DoFlash", &WeaponManager::DoFlash)
        .Field("FlashDuration", &WeaponManager::FlashDuration)
        .Field("chooseWeaponPanel", &WeaponManager::chooseWeaponPanel);
}

ENGINE_REGISTER_TYPE(Game::Weapons::WeaponManager);

} // namespace Game::Weapons
