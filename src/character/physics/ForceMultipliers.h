#pragma once

#include "engine/core/Fields.h"

namespace Game::Character {

// How hard explosions and the super kick push each kind of body.
struct ForceMultipliers {
    float car = 2.0f;
    float motorcycle = 1.5f;
    float human = 5.0f;
    float ragdoll = 5.0f;
    float PDO = 1.5f; // breakable props
    float hevyVehicle = 0.3f;

    static void DeclareFields(engine::RecordFields<ForceMultipliers>& f)
    {
        f.Field("car", &ForceMultipliers::car)
            .Field("motorcycle", &ForceMultipliers::motorcycle)
            .Field("human", &ForceMultipliers::human)
            .Field("ragdoll", &ForceMultipliers::ragdoll)
            .Field("PDO", &ForceMultipliers::PDO)
            .Field("hevyVehicle", &ForceMultipliers::hevyVehicle);
    }
};

} // namespace Game::Character
