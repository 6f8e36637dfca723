#pragma once

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "src/core/ZorvaSerializier.h"
#include "src/quests/IEvent.h"

#include <string>

// An achievement's saved progress.
struct SaveLoadAchievmentStruct {
    bool isDone = false;
    int achiveCounter = 0;
    int achiveTarget = 0;

    static void Describe(Game::Serialization::TypeDescriptor<SaveLoadAchievmentStruct>& d);
};

// An achievement: a component below the quest hub that hears the game events while it is not done and keeps
// its progress in the profile under its name. The kinds override the handlers they count.
class Achievement : public engine::Component, public Game::GlobalComponent::Qwest::IEvent {
public:
    std::string achievementName = "NoNameAchievment";
    // Its progress is announced on the in-game toast.
    bool isVisibleOnUI = false;
    SaveLoadAchievmentStruct achiveParams;
    // Raised once, when the achievement is finally done.
    engine::Event<Achievement*> CompleteAchievementEvent;

    virtual void Init();
    virtual void SaveAchiev();
    virtual void LoadAchiev();

    // The hub never hands achievements a purchase.
    void BuyItemEvent(Game::GameItem*) final {}

    static void Declare(engine::Declaration<Achievement>& d);
};
