/*
 * Tells the serializer how to read the enumerations used in quest documents, taking the members
 * from the engine's name tables.
 */
#include "src/quests/QwestEnums.h"

namespace {

template <typename E>
void ByMemberNames(Game::Serialization::EnumDescriptor<E>& d, std::string name)
{
    d.Name(std::move(name));
    // Walking the table registers "Phone" as 0, "Drug" as 1 and so on. A member added to the
    // enumeration is picked up here by itself, while renaming one changes the text documents must
    // use.
    for (const engine::EnumNameTable::Entry& member : engine::EnumNames<E>().Entries())
        d.Member(std::string(member.name), static_cast<E>(member.value));
}

} // namespace

namespace Game {
void Describe(Serialization::EnumDescriptor<Faction>& d) { ByMemberNames(d, "Game.Faction"); }
void Describe(Serialization::EnumDescriptor<WeaponNameList>& d) { ByMemberNames(d, "Game.WeaponNameList"); }
} // namespace Game

namespace Game::Vehicle {
void Describe(Serialization::EnumDescriptor<VehicleList>& d) { ByMemberNames(d, "Game.Vehicle.VehicleList"); }
void Describe(Serialization::EnumDescriptor<VehicleType>& d) { ByMemberNames(d, "Game.Vehicle.VehicleType"); }
} // namespace Game::Vehicle

namespace Game::GlobalComponent::Qwest {
void Describe(Serialization::EnumDescriptor<QwestPickupType>& d)
{
    ByMemberNames(d, "Game.GlobalComponent.Qwest.QwestPickupType");
}
} // namespace Game::GlobalComponent::Qwest
