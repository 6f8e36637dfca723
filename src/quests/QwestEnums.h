#pragma once

#include "src/core/Faction.h"
#include "src/core/VehicleList.h"
#include "src/core/VehicleType.h"
#include "src/core/WeaponNameList.h"
#include "src/core/ZorvaSerializier.h"
#include "src/quests/QwestPickupType.h"

// The enumerations quest documents name, read by their member names.
namespace Game {
void Describe(Serialization::EnumDescriptor<Faction>& d);
void Describe(Serialization::EnumDescriptor<WeaponNameList>& d);
} // namespace Game

namespace Game::Vehicle {
void Describe(Serialization::EnumDescriptor<VehicleList>& d);
void Describe(Serialization::EnumDescriptor<VehicleType>& d);
} // namespace Game::Vehicle

namespace Game::GlobalComponent::Qwest {
void Describe(Serialization::EnumDescriptor<QwestPickupType>& d);
} // namespace Game::GlobalComponent::Qwest
