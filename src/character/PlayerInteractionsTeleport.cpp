/*
 * Moves the hero elsewhere through a single routine, which first gets him out of any vehicle,
 * waits for animations and ragdoll to end, and then places him while he is switched off.
 */
#include "src/character/PlayerInteractionsManager.h"

#include "src/character/Player.h"

namespace Game::Character {

using CharacterController::AnimationController;
using engine::Quaternion;
using engine::Vector3;

bool PlayerInteractionsManager::TeleportPlayerToPosition(const Vector3& position, const Quaternion& rotation)
{
    if (!player)
        return false;
    // Stopped first, so that two routines never pull him to different places.
    StopRoutine(teleport);
    teleport = StartRoutine(Teleport(position, rotation));
    return true;
}

engine::Routine PlayerInteractionsManager::Teleport(Vector3 position, Quaternion rotation)
{
    if (inVehicle)
        InstantExitVehicle(false);
    // The hero and his animation controller are looked up anew after each wait, as either may have
    // changed.
    for (;;) {
        const AnimationController* motor = animationController();
        if (!player || !((motor && motor->IsGettingInOrOut()) || player->CurrentRagdoll()))
            break;
        co_await engine::WaitForSeconds(TeleportWaitStep);
    }
    if (!player)
        co_return;
    engine::GameObject& hero = player->gameObject();
    hero.SetActive(false);
    hero.transform().SetPositionAndRotation(position, rotation);
    // The placing is repeated each frame until he is found within 5 m of the target; only then is
    // he switched on.
    while (player && Vector3::Distance(player->transform().Position(), position) > TeleportArrivalDistance) {
        player->transform().SetPositionAndRotation(position, rotation);
        co_await engine::NextFrame();
    }
    if (player)
        hero.SetActive(true);
    co_await engine::NextFrame();
    teleport = {};
}

} // namespace Game::Character
