/*
 * Turns the controller's shots and ammunition changes into what the player sees: muzzle flash,
 * camera kick and HUD text. The kick and the text's content are for a controller with a Player;
 * the flash is for any character.
 */
#include "src/weapons/WeaponController.h"

#include "src/camera/effects/EffectManager.h"
#include "src/camera/effects/FireKick.h"
#include "src/weapons/RangedWeapon.h"
#include "src/weapons/WeaponManager.h"

#include "engine/ui/Text.h"

namespace Game::Weapons {

void WeaponController::MakeShotFlash(const engine::Transform* muzzle, ShotSFXType type) const
{
    if (WeaponManager* manager = WeaponManager::Instance(); manager && muzzle)
        manager->StartShootSFX(*muzzle, type);
}

void WeaponController::MakeShotFireKick(float kickPower) const
{
    if (!player)
        return;
    using Character::CameraEffects::EffectManager;
    if (EffectManager* effects = EffectManager::Instance())
        if (auto* kick = effects->Create<Character::CameraEffects::FireKick>()) {
            // The angle is set before Play, so the kick starts with this shot's power.
            kick->KickAngle = kickPower;
            kick->Play();
        }
}

void WeaponController::UpdateAmmoText(const RangedWeapon& rangedWeapon) const
{
    if (!player)
        return;
    if (engine::ui::Text* text = AmmoText.Get())
        text->SetText(rangedWeapon.AmmoCountText());
}

void WeaponController::UpdateAmmoText() const
{
    if (const auto* ranged = dynamic_cast<const RangedWeapon*>(CurrentWeapon()))
        UpdateAmmoText(*ranged);
}

// Has no player test of its own; a controller without an AmmoText simply does nothing.
void WeaponController::SetAmmoTextEnabled(bool enabled) const
{
    if (engine::ui::Text* text = AmmoText.Get())
        text->SetEnabled(enabled);
}

} // namespace Game::Weapons
