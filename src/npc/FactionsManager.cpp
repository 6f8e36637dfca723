#include "src/npc/FactionsManager.h"

#include "src/core/BaseProfile.h"

namespace Game {

void FactionsManager::ClearPlayerRelations()
{
    BaseProfile::ClearArray(PlayerRelationsFactionsArrayName);
    BaseProfile::ClearArray(PlayerRelationsValuesArrayName);
}

} // namespace Game
