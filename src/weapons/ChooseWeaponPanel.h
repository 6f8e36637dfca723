#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeOf.h"

namespace Game::Weapons {

// The in-game panel on which the player picks the weapon slot to carry: shown, the game pauses; closed, it
// resumes. Its buttons are UIWeaponHelpers, one per slot of the hero's weapon set.
class ChooseWeaponPanel final : public engine::Component {
public:
    // Not while the hero drives or lies as a ragdoll.
    void OpenPanel();
    void ClosePanel();

    static void Declare(engine::Declaration<ChooseWeaponPanel>& d);
};

} // namespace Game::Weapons
