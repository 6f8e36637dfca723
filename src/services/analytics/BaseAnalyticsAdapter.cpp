/*
 * Registers with the engine the adapter base, whose text forms do nothing.
 */
#include "src/services/analytics/BaseAnalyticsAdapter.h"

#include "engine/core/TypeInfo.h"

ENGINE_REGISTER_TYPE(Game::Analytics::BaseAnalyticsAdapter);
