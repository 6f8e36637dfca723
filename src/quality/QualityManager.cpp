/*
 * Asks the profile for the pedestrian limit on each call and keeps no copy.
 */
#include "src/quality/QualityManager.h"

#include "src/core/BaseProfile.h"

namespace Game::Audio {

int QualityManager::CountPedestrians() { return BaseProfile::ResolveValue<int>("MaxCountPedestrians", 5); }

} // namespace Game::Audio
