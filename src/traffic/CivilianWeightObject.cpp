/*
 * Declares the marker's debug flag and pedestrian distribution as fields and registers the type;
 * it has no behaviour of its own.
 */
#include "src/traffic/CivilianWeightObject.h"

#include "engine/core/TypeInfo.h"

namespace Game::Traffic {

void CivilianWeightObject::Declare(engine::Declaration<CivilianWeightObject>& d)
{
    d.Field("IsDebug", &CivilianWeightObject::IsDebug).Field("Distribution", &CivilianWeightObject::Distribution);
}

} // namespace Game::Traffic

ENGINE_REGISTER_TYPE(Game::Traffic::CivilianWeightObject);
