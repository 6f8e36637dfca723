/*
 * Keeps an achievement's progress in the profile as one record under its name, so two achievements
 * sharing a name would overwrite each other.
 */
#include "src/quests/Achievement.h"

#include "src/core/BaseProfile.h"

void SaveLoadAchievmentStruct::Describe(Game::Serialization::TypeDescriptor<SaveLoadAchievmentStruct>& d)
{
    d.Name("SaveLoadAchievmentStruct")
        .Member("isDone", &SaveLoadAchievmentStruct::isDone)
        .Member("achiveCounter", &SaveLoadAchievmentStruct::achiveCounter)
        .Member("achiveTarget", &SaveLoadAchievmentStruct::achiveTarget);
}

// The target goes back to 0 as well, not just the count.
void Achievement::Init() { achiveParams = SaveLoadAchievmentStruct{}; }

void Achievement::SaveAchiev() { Game::BaseProfile::StoreValue(achiveParams, achievementName); }

// The current progress is passed as the fallback for a name with nothing stored.
void Achievement::LoadAchiev() { achiveParams = Game::BaseProfile::ResolveValue(achievementName, achiveParams); }

void Achievement::Declare(engine::Declaration<Achievement>& d)
{
    d.Field("achievementName", &Achievement::achievementName).Field("isVisibleOnUI", &Achievement::isVisibleOnUI);
}
