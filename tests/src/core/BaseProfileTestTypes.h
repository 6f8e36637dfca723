/*
 * Supplies the sample types that serialization tests work on: a plain enumeration, a flags
 * enumeration and two structs. Each carries a Describe function that gives a descriptor its stored
 * name and its members, so the descriptor learns the type without changes to the serializer. The
 * enumerations use free functions because they cannot hold static ones.
 */
#pragma once

#include "src/core/ZorvaSerializier.h"

#include <map>
#include <string>
#include <vector>

namespace Game::ProfileTests {

using Serialization::EnumDescriptor;
using Serialization::TypeDescriptor;

enum class Difficulty { Easy = 0, Hard = 1 };
inline void Describe(EnumDescriptor<Difficulty>& d)
{
    d.Name("Game.ProfileTests.Difficulty").Member("Easy", Difficulty::Easy).Member("Hard", Difficulty::Hard);
}

enum class Perks { None = 0, Armor = 1, Speed = 2 };
// Flags marks values as combinable: Armor 1 and Speed 2 use separate bits, so both together are 3.
inline void Describe(EnumDescriptor<Perks>& d)
{
    d.Name("Game.ProfileTests.Perks").Flags().Member("None", Perks::None).Member("Armor", Perks::Armor).Member("Speed", Perks::Speed);
}

struct Checkpoint {
    int Level = 0;
    std::string Name;
    std::vector<float> Scores;
    std::map<std::string, int> Slots;

    static void Describe(TypeDescriptor<Checkpoint>& d)
    {
        d.Name("Game.ProfileTests.Checkpoint")
            .Member("Level", &Checkpoint::Level)
            .Member("Name", &Checkpoint::Name)
            .Member("Scores", &Checkpoint::Scores)
            .Member("Slots", &Checkpoint::Slots);
    }
    bool operator==(const Checkpoint&) const = default;
};

struct Medal {
    int Rank = 0;
    static void Describe(TypeDescriptor<Medal>& d) { d.Name("Game.ProfileTests.Medal").Member("Rank", &Medal::Rank); }
};

} // namespace Game::ProfileTests
