#pragma once

#include "engine/core/GameObject.h"

namespace engine {
class Cloth;
}

namespace Game::Character {

// Starts a cape afresh each time its object is enabled (after a teleport, a respawn, a pooled reuse): the
// cloth is switched off and switched back on after `Frames` frames, so it does not swing from where it was.
class CloakResetter : public engine::Component {
public:
    bool DebugLog = false; // print "Cloak reseted" when the cloth is back on
    engine::Ref<engine::Cloth> cloak; // its own cloth when unset
    int Frames = 1; // frames to wait before switching the cloth back on

    bool Reseted() const { return reseted; }

    void Start() override;
    void OnEnable() override;
    void Update() override;

    static void Declare(engine::Declaration<CloakResetter>& d);

private:
    int framesToWait = 0;
    bool reseted = false;
};

} // namespace Game::Character
