/*
 * Switches the cape's cloth off when the object is enabled and back on once a frame countdown has
 * run out. OnEnable loads the countdown and clears the done flag, and Update spends it.
 */
#include "src/character/looks/CloakResetter.h"

#include "engine/core/Log.h"
#include "engine/core/TypeOf.h"
#include "engine/physics/Cloth.h"

namespace Game::Character {

void CloakResetter::Start()
{
    if (!cloak)
        cloak = GetComponent<engine::Cloth>();
}

void CloakResetter::OnEnable()
{
    engine::Cloth* cloth = cloak.Get();
    if (!cloth)
        return;
    cloth->SetEnabled(false);
    framesToWait = Frames;
    reseted = false;
}

void CloakResetter::Update()
{
    engine::Cloth* cloth = cloak.Get();
    if (reseted || !cloth)
        return;
    // With Frames at 1 the first Update counts down to 0 and the second switches the cloth on.
    if (framesToWait > 0) {
        --framesToWait;
        return;
    }
    cloth->SetEnabled(true);
    reseted = true;
    if (DebugLog)
        engine::Log::Info("Cloak reseted");
}

void CloakResetter::Declare(engine::Declaration<CloakResetter>& d)
{
    d.Field("DebugLog", &CloakResetter::DebugLog).Field("cloak", &CloakResetter::cloak).Field("Frames", &CloakResetter::Frames);
}

ENGINE_REGISTER_TYPE(Game::Character::CloakResetter);

} // namespace Game::Character
