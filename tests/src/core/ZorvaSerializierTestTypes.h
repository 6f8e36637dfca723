/*
 * Supplies the records, enums and linked tasks that the serializer tests write and read. Describe
 * lists the stored type name and the members with the names they have in the text; records do this
 * in a static member function, enums in a free or friend function because an enum cannot have
 * member functions. Records are written in the order of the Member calls, so reordering them
 * changes the text the tests expect. Defaults such as -1 and 1.0 differ from zero, which lets a
 * test tell an untouched member from a zeroed one.
 */
#pragma once

#include "src/core/ZorvaSerializier.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// Small described types in the shapes the game saves and loads.
namespace Game::Shop {

using Serialization::EnumDescriptor;
using Serialization::TypeDescriptor;

enum class LanguageType { English = 0, Russian = 1, German = 2 };

inline void Describe(EnumDescriptor<LanguageType>& d)
{
    d.Name("Managers.Localization.LanguageType")
        .Member("English", LanguageType::English)
        .Member("Russian", LanguageType::Russian)
        .Member("German", LanguageType::German);
}

// Values are single bits so they can be combined: 5 is Fire (1) plus Poison (4).
enum class DamageKinds { None = 0, Fire = 1, Ice = 2, Poison = 4 };

inline void Describe(EnumDescriptor<DamageKinds>& d)
{
    d.Name("Game.Shop.DamageKinds")
        .Flags()
        .Member("None", DamageKinds::None)
        .Member("Fire", DamageKinds::Fire)
        .Member("Ice", DamageKinds::Ice)
        .Member("Poison", DamageKinds::Poison);
}

struct SuicideAchievment {
    enum class DethType { Fall = 0, Drown = 1 };
    // Defined inside the struct, this function is found only through its argument:
    // EnumDescriptor<DethType> makes the enclosing struct an associated class.
    friend void Describe(EnumDescriptor<DethType>& d)
    {
        d.Name("SuicideAchievment+DethType").Member("Fall", DethType::Fall).Member("Drown", DethType::Drown);
    }
};

struct Armor {
    int Level = 0;
    float Tint = 1.0f;

    static void Describe(TypeDescriptor<Armor>& d)
    {
        d.Name("Game.Shop.Armor").Member("Level", &Armor::Level).Member("Tint", &Armor::Tint);
    }
};

struct Kit {
    int Weapon = -1;
    std::vector<std::string> Slots;
    Armor BodyArmor;
    LanguageType Language = LanguageType::English;

    static void Describe(TypeDescriptor<Kit>& d)
    {
        d.Name("Game.Shop.Kit")
            .Member("Weapon", &Kit::Weapon)
            .Member("Slots", &Kit::Slots)
            .Member("BodyArmor", &Kit::BodyArmor)
            .Member("Language", &Kit::Language);
    }
};

// A record reached through accessors, with a member of any type.
class Wallet {
public:
    long Coins() const { return coins; }
    void SetCoins(long value) { coins = value; }
    Serialization::Value Extra;

    // The coins field is private, so the descriptor takes its getter and setter instead of a
    // member pointer.
    static void Describe(TypeDescriptor<Wallet>& d)
    {
        d.Name("Game.Shop.Wallet").Property("Coins", &Wallet::Coins, &Wallet::SetCoins).Member("Extra", &Wallet::Extra);
    }

private:
    long coins = 0;
};

} // namespace Game::Shop

// The quest-definition shapes (as the serializer sees them, under their own C++ names beside the game's quest
// classes): polymorphic tasks, links between tasks, a tree of quests.
namespace Game::GlobalComponent::QwestShapes {

using Serialization::TypeDescriptor;

struct BaseTask {
    // The virtual destructor makes the type polymorphic, which the dynamic_cast checks in the
    // tests need.
    virtual ~BaseTask() = default;
    std::string TaskName;
    std::shared_ptr<BaseTask> NextTask;
    // Weak, because NextTask already owns in the other direction; two owning links would keep both
    // tasks alive.
    std::weak_ptr<BaseTask> PrevTask;

    static void Describe(TypeDescriptor<BaseTask>& d)
    {
        d.Name("Game.GlobalComponent.Qwest.BaseTask")
            .Member("TaskName", &BaseTask::TaskName)
            .Member("NextTask", &BaseTask::NextTask)
            .Member("PrevTask", &BaseTask::PrevTask);
    }
};

struct ReachPointTask : BaseTask {
    float PointRadius = 1.0f;

    static void Describe(TypeDescriptor<ReachPointTask>& d)
    {
        // PointRadius is listed before Base, and the stored text has the same order: derived
        // member first, then the inherited ones.
        d.Name("Game.GlobalComponent.Qwest.ReachPointTask").Member("PointRadius", &ReachPointTask::PointRadius).Base<BaseTask>();
    }
};

struct Qwest {
    std::string Name;
    std::vector<std::shared_ptr<BaseTask>> TasksList;
    std::weak_ptr<Qwest> ParentQwest;
    std::vector<std::shared_ptr<Qwest>> QwestTree;

    static void Describe(TypeDescriptor<Qwest>& d)
    {
        d.Name("Game.GlobalComponent.Qwest.Qwest")
            .Member("Name", &Qwest::Name)
            .Member("TasksList", &Qwest::TasksList)
            .Member("ParentQwest", &Qwest::ParentQwest)
            .Member("QwestTree", &Qwest::QwestTree);
    }
};

} // namespace Game::GlobalComponent::QwestShapes
